#pragma once
// The running office: found or started, then reached over a private pipe with the UNO remote
// protocol. A running office (also one started from the desktop without options) is handed the pipe
// with `soffice --accept=...`; when none runs, `soffice --impress` is started with it.
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QObject>
#include <QStringList>
#include <functional>

namespace lx::impress {

class Office : public QObject {
    Q_OBJECT
public:
    // `officeArgs` go to every soffice run (a test's -env:UserInstallation, for example).
    explicit Office(QStringList officeArgs, QObject* parent = nullptr);
    ~Office() override;

    // The pipe's name: private to this user and to the office arguments.
    QString pipeName() const { return pipe_; }
    // Starts connecting: hands the pipe to a running office or starts one, then retries until the
    // office answers or `deadlineMs` has passed. Emits connected() or failed().
    void attach(int deadlineMs);
    // The office's component context; empty before connected().
    const css::uno::Reference<css::uno::XComponentContext>& context() const { return remote_; }

    // True when a soffice.bin of this user runs with the same profile as ours.
    bool officeRuns() const;

Q_SIGNALS:
    void connected();
    void failed(const QString& why);
    // The connection to the office broke: it ended or was killed.
    void lost();

private:
    bool tryConnect();
    void launch(bool handOver);
    QStringList args_;
    QString pipe_;
    QString profile_; // the -env:UserInstallation value, empty for the default profile
    css::uno::Reference<css::uno::XComponentContext> local_, remote_;
    css::uno::Reference<css::lang::XComponent> bridge_;
    css::uno::Reference<css::lang::XEventListener> watch_;
};

} // namespace lx::impress
