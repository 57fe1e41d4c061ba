// libFuzzer target for the frames of the direct peer socket: any bytes arriving on the socket are
// split into frames by the host's splitter and read as one reply by the companion's socket, without
// fault and without reading past a frame. Fuzzed by scripts/fuzz.sh; its corpus is replayed by the
// tests.
#include "platform/dbus/automation_wire.h"
#include "platform/dbus/peer_socket.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace lx;
using fuzz::check;
using fuzz::objectAt;

namespace {

// A listening socket of this process that the companion's socket connects to.
struct Listener {
    int fd = -1;
    QString address;
    Listener() {
        const QByteArray name = "lecternix-peer-fuzz-" + QByteArray::number(::getpid());
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path + 1, name.constData(), std::size_t(name.size()));
        const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        check(fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0 &&
              ::listen(fd, 4) == 0);
        address = wire::kAbstractPrefix + QString::fromLatin1(name);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The host's side: frames in a row, each a request.
    qsizetype pos = 0;
    QByteArray body;
    for (;;) {
        const qsizetype before = pos;
        const wire::FrameStatus st = wire::takeFrame(bytes, pos, body);
        if (st != wire::FrameStatus::Taken) {
            check(pos == before);
            break;
        }
        check(pos > before && pos <= bytes.size() && body.size() == pos - before - 4);
        wire::Request req;
        (void)wire::decodeRequest(body, req, objectAt);
    }

    // The companion's side: the bytes are what the host sends back, then it closes.
    static Listener listener;
    PeerSocket client;
    check(client.connectTo(listener.address));
    const int server = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
    check(server >= 0);
    check(::send(server, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size());
    ::shutdown(server, SHUT_WR);
    QByteArray reply;
    const auto r = client.roundTrip(
        wire::encodeRequest(QStringLiteral("/Application"), CallKind::Get, QStringLiteral("Version"), {}),
        reply, 1000);
    ::close(server);
    if (r == PeerSocket::Result::Ok) {
        qsizetype at = 0;
        QByteArray first;
        check(wire::takeFrame(bytes, at, first) == wire::FrameStatus::Taken && first == reply);
        try {
            (void)wire::decodeReply(reply, objectAt);
        } catch (const AutomationError&) {
            // Refused, as most bytes are.
        }
    }
    return 0;
}
