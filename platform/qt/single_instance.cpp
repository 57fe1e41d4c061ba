#include "platform/qt/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <unistd.h>

namespace lx {

namespace {
constexpr int kConnectMs = 3000;
// A program still starting (it may wait for the presentation program) answers once its loop runs.
constexpr int kAnswerMs = 20000;
const QByteArray kRequest = "come-forward\n";
const QByteArray kReply = "ok\n";
} // namespace

QString instanceSocketPath(const QString& program) {
    // ":0" and ":0.0" are one display; the screen number does not make another session.
    QString display = qEnvironmentVariable("DISPLAY");
    display.remove(QRegularExpression(QStringLiteral("\\.[0-9]+$")));
    if (display.isEmpty()) display = QStringLiteral("none");
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is the user's own; the shared temp folder needs the user in the name.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QStringLiteral("%1/%2-%3").arg(runtime, program, display);
    return QStringLiteral("%1/%2-%3-%4").arg(QDir::tempPath(), program).arg(getuid()).arg(display);
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath)) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close(); // removes the socket file
}

SingleInstance::Claim SingleInstance::claim(QString* error) {
    // Two starts at the same moment: one takes the socket, the other reaches it.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(kAnswerMs)) {
        if (error) *error = QStringLiteral("%1 is locked by another start").arg(lock.fileName());
        return Claim::Failed;
    }
    QLocalSocket peer;
    peer.connectToServer(path_);
    if (peer.waitForConnected(kConnectMs)) {
        peer.write(kRequest);
        QByteArray reply;
        if (peer.waitForBytesWritten(kConnectMs))
            while (!reply.endsWith('\n') && peer.waitForReadyRead(kAnswerMs))
                reply += peer.readAll();
        if (reply == kReply) return Claim::Forwarded;
        if (error) *error = QStringLiteral("the running program did not answer on %1").arg(path_);
        return Claim::Failed;
    }
    // Nobody listens: a socket file left by a program that crashed is removed first.
    QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        if (error) *error = QStringLiteral("cannot listen on %1: %2").arg(path_, server_->errorString());
        delete server_;
        server_ = nullptr;
        // Running alone is better than not running: the program goes on.
        return Claim::First;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return Claim::First;
}

void SingleInstance::answer() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (!s->canReadLine()) return;
            if (s->readLine(64) == kRequest) {
                s->write(kReply);
                s->flush();
                Q_EMIT comeForward();
            }
            s->disconnectFromServer();
        });
    }
}

} // namespace lx
