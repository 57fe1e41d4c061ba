/*
 * Serves automation calls over an abstract unix stream socket for clients of this user. listen
 * binds a random name and watches it; accept takes every pending client, closes those whose peer
 * user differs from ours, and wraps the rest in a PeerConnection. Each connection buffers incoming
 * bytes, cuts complete frames out with takeFrame, answers them in arrival order through
 * answerFrame and writes each reply in full. End of stream, a read error, an oversized frame or a
 * failed write drops the connection.
 */
#include "automation_server/bus_peer_listener.h"

#include "automation_server/bus_objects.h"
#include "platform/dbus/automation_wire.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lx::server {

namespace {

// One client connection with its unread bytes. Closes itself when the client goes.
class PeerConnection : public QObject {
public:
    // The notifier also fires at end of stream, where recv returns 0 and read drops the
    // connection.
    PeerConnection(int fd, AutomationHost& host, std::shared_ptr<AutomationHost> owner, QObject* parent)
        : QObject(parent), fd_(fd), host_(host), owner_(std::move(owner)),
          notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
        // Answers are small and written at once; a client that stops reading is dropped, not waited for.
        const timeval limit{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        connect(notifier_, &QSocketNotifier::activated, this, &PeerConnection::read);
    }
    // The connection owns its descriptor; drop's deleteLater leads here, where it is closed.
    ~PeerConnection() override { ::close(fd_); }

private:
    void read() {
        char chunk[4096];
        // Drains in 4096-byte chunks: a short chunk means nothing more waits, EAGAIN or EINTR ends
        // the loop, and 0 or any other error drops. Example: 5000 waiting bytes come as 4096, then
        // 904, which ends the loop.
        for (;;) {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                buffer_.append(chunk, n);
                if (std::size_t(n) < sizeof chunk) break;
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                break;
            } else {
                return drop();
            }
        }
        // A call that dispatches events may bring us here again; the outer loop answers everything.
        if (answering_) return;
        answering_ = true;
        // pos moves past each frame taken; the consumed bytes are cut once at the end, so a
        // trailing partial frame stays at the front of the buffer for the next read.
        qsizetype pos = 0;
        QByteArray body;
        for (;;) {
            const wire::FrameStatus st = wire::takeFrame(buffer_, pos, body);
            // An oversized frame drops the client; an incomplete one waits for more bytes.
            if (st == wire::FrameStatus::TooLarge) return drop();
            if (st == wire::FrameStatus::Incomplete) break;
            if (!send(answerFrame(host_, owner_, body))) return drop();
        }
        buffer_.remove(0, pos);
        answering_ = false;
    }

    // Loops until every byte is out, retrying on EINTR; MSG_NOSIGNAL keeps a vanished client from
    // raising SIGPIPE, and any other failure, including the one-second send timeout, returns
    // false.
    bool send(const QByteArray& frame) {
        for (qsizetype sent = 0; sent < frame.size();) {
            const ssize_t n =
                ::send(fd_, frame.constData() + sent, std::size_t(frame.size() - sent), MSG_NOSIGNAL);
            if (n > 0)
                sent += n;
            else if (!(n < 0 && errno == EINTR))
                return false;
        }
        return true;
    }

    void drop() {
        // Disabled first so no further read runs before the deferred delete.
        notifier_->setEnabled(false);
        deleteLater();
    }

    int fd_;
    AutomationHost& host_;
    std::shared_ptr<AutomationHost> owner_;
    QSocketNotifier* notifier_;
    QByteArray buffer_;
    bool answering_ = false;
};

} // namespace

BusPeerListener::BusPeerListener(AutomationHost& host, QObject* parent)
    : QObject(parent), host_(host), owner_(&host, [](AutomationHost*) {}) {}

BusPeerListener::~BusPeerListener() {
    if (fd_ >= 0) ::close(fd_);
}

bool BusPeerListener::listen() {
    // An abstract name leaves no file behind; the peer's user is checked on both ends instead.
    const QByteArray name = QStringLiteral("lecternix-%1-%2-%3")
                                .arg(QCoreApplication::applicationName())
                                .arg(QCoreApplication::applicationPid())
                                .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
                                .toUtf8();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path[0] stays zero, which puts the name in the abstract namespace; the length counts
    // that byte plus the name with no terminator. Example: a 40-byte name gives offsetof(sun_path)
    // + 41.
    std::memcpy(addr.sun_path + 1, name.constData(), std::size_t(name.size()));
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()));
    // Non-blocking, so accept4 fails instead of waiting once the backlog is empty.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &BusPeerListener::accept);
    address_ = wire::kAbstractPrefix + QString::fromUtf8(name);
    return true;
}

void BusPeerListener::accept() {
    for (;;) {
        // One notification may cover several waiting clients, so it accepts until accept4 fails.
        // Accepted sockets are blocking; read relies on MSG_DONTWAIT instead.
        const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) return;
        // A client whose peer user id, as peerUid reports it, is not ours is closed at once.
        if (wire::peerUid(c) != (long long)::getuid()) {
            ::close(c);
            continue;
        }
        // Parented to the listener, so connections still open are deleted with it.
        new PeerConnection(c, host_, owner_, this);
    }
}

} // namespace lx::server
