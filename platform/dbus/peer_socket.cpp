/*
 * Implements the peer socket with POSIX calls on a non-blocking unix stream socket bound to an
 * abstract name. Each send and receive is retried around poll until one deadline, fixed when the
 * round trip starts. A reply is a 32-bit length in host byte order, capped by wire::kMaxFrame,
 * followed by that many bytes. Every failure closes the socket.
 */
#include "platform/dbus/peer_socket.h"

#include "platform/dbus/automation_wire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace lx {

namespace {

// A monotonic clock, so changes to the wall clock neither stretch nor cut a deadline.
qint64 nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits until fd is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, qint64 deadline) {
    // After EINTR the loop polls again with the time left recomputed; a poll timeout ends in the
    // check above, and any other poll error returns false.
    for (;;) {
        const qint64 left = deadline - nowMs();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, int(left));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

} // namespace

bool PeerSocket::connectTo(const QString& address) {
    close();
    // Set first, so each early return (wrong prefix, empty or oversized name, no socket) reports
    // refused, that is, not running.
    refused_ = true;
    if (!address.startsWith(wire::kAbstractPrefix)) return false;
    const QByteArray name = address.mid(wire::kAbstractPrefix.size()).toUtf8();
    sockaddr_un addr{};
    // An abstract name starts with the zero byte already in sun_path[0], so the name must leave
    // room for it.
    if (name.isEmpty() || std::size_t(name.size()) + 1 > sizeof addr.sun_path) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.constData(), std::size_t(name.size()));
    // The length counts the leading zero byte and the name, with no terminator, because abstract
    // names match on exact length.
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()));
    // Non-blocking: a hung program stops accepting, and a full backlog must not block the caller.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    int r;
    do
        r = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len);
    while (r < 0 && errno == EINTR);
    // A non-blocking connect fails with EAGAIN when the listener's backlog is full: a program that
    // is there but hung. Every other error counts as refused.
    refused_ = r < 0 && errno != EAGAIN;
    // An abstract name is not guarded by file permissions: only a host of this user is accepted.
    if (r == 0 && wire::peerUid(fd) != (long long)::getuid()) {
        refused_ = true;
        r = -1;
    }
    if (r < 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void PeerSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

PeerSocket::Result PeerSocket::roundTrip(const QByteArray& frame, QByteArray& replyBody, int timeoutMs) {
    // A closed socket fails at once; connectTo must come first.
    if (fd_ < 0) return Result::Failed;
    const qint64 deadline = nowMs() + timeoutMs;
    auto fail = [this](Result r) {
        close();
        return r;
    };
    // Partial sends continue from the bytes already sent. MSG_NOSIGNAL turns a vanished peer into
    // an error instead of SIGPIPE.
    for (qsizetype sent = 0; sent < frame.size();) {
        const ssize_t n = ::send(fd_, frame.constData() + sent, std::size_t(frame.size() - sent),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(fd_, POLLOUT, deadline)) return fail(Result::TimedOut);
        } else {
            return fail(Result::Failed);
        }
    }
    // Reads exactly `want` bytes into dst.
    auto readAll = [&](char* dst, std::size_t want) -> Result {
        std::size_t got = 0;
        // recv returning 0 means the peer closed, which falls through to Failed.
        while (got < want) {
            const ssize_t n = ::recv(fd_, dst + got, want - got, MSG_DONTWAIT);
            if (n > 0) {
                got += std::size_t(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!waitFor(fd_, POLLIN, deadline)) return Result::TimedOut;
            } else {
                return Result::Failed;
            }
        }
        return Result::Ok;
    };
    quint32 len = 0;
    Result r = readAll(reinterpret_cast<char*>(&len), sizeof len);
    if (r != Result::Ok) return fail(r);
    // A length over the cap leaves the stream unreadable, so the socket is closed.
    if (len > wire::kMaxFrame) return fail(Result::Failed);
    // The buffer grows with the bytes that arrive, so a length the peer never sends costs nothing.
    constexpr std::size_t kFirstChunk = 64 * 1024;
    replyBody.clear();
    for (std::size_t got = 0; got < len;) {
        // The first step is 64 KiB, then as much as has arrived already. For len 300000: 65536,
        // 65536, 131072, then the last 37856.
        const std::size_t step = std::min<std::size_t>(len - got, std::max(got, kFirstChunk));
        replyBody.resize(qsizetype(got + step));
        r = readAll(replyBody.data() + got, step);
        if (r != Result::Ok) return fail(r);
        got += step;
    }
    return Result::Ok;
}

} // namespace lx
