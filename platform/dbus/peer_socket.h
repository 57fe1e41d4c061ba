#pragma once
// The companion's end of the direct connection to the presentation program: a unix stream socket
// used with blocking I/O and a deadline, so one call costs one kernel round trip and never hangs.
#include <QByteArray>
#include <QString>

namespace lx {

class PeerSocket {
public:
    enum class Result { Ok, Failed, TimedOut };

    PeerSocket() = default;
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;
    ~PeerSocket() { close(); }

    // Connects to "unix:abstract=NAME" and accepts only a peer of this user.
    bool connectTo(const QString& address);
    // After a failed connectTo: false when the program is there but not accepting (hung).
    bool refused() const { return refused_; }
    bool isOpen() const { return fd_ >= 0; }
    void close();
    // Sends one framed request and reads one framed reply body. Any failure closes the socket, so a
    // late answer can never be taken for the answer to a later request.
    Result roundTrip(const QByteArray& frame, QByteArray& replyBody, int timeoutMs);

private:
    int fd_ = -1;
    bool refused_ = false;
};

} // namespace lx
