#pragma once
// One program per desktop session: the first start listens on a private local socket; a later
// start reaches it, asks it to come forward and ends. A socket rather than a bus name, so that it
// also works in a session without a session bus.
#include <QObject>
#include <QString>

class QLocalServer;

namespace lx {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim { First, Forwarded, Failed };
    // `socketPath`: see instanceSocketPath().
    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;
    // First: this is the running program now and hears later starts. Forwarded: another one runs and
    // was asked to come forward. Failed: another one holds the socket but did not answer; `error`
    // says why.
    Claim claim(QString* error);

Q_SIGNALS:
    void comeForward();

private:
    void answer();
    QString path_;
    QLocalServer* server_ = nullptr;
};

// The socket of `program` for this user and X display, in XDG_RUNTIME_DIR (else the temp folder).
QString instanceSocketPath(const QString& program);

} // namespace lx
