#include "impresshost/office.h"

#include "impresshost/main_thread.h"
#include "impresshost/uno_text.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unistd.h>

using namespace css;

namespace lx::impress {

namespace {

const QString kProgramDir = QStringLiteral(LX_OFFICE_PROGRAM_DIR);
// The pipe is tried often while the office sets it up (a failed try costs well under a
// millisecond), less often once a cold start is clearly under way.
constexpr int kQuickRetryMs = 10;
constexpr int kQuickRetryForMs = 3000;
constexpr int kRetryMs = 100;
constexpr int kRelaunchMs = 8000;

// Tells the main thread when the connection to the office goes down.
class BridgeWatch : public cppu::WeakImplHelper1<lang::XEventListener> {
public:
    explicit BridgeWatch(std::shared_ptr<bool> alive, Office* office)
        : alive_(std::move(alive)), office_(office) {}
    void SAL_CALL disposing(const lang::EventObject&) override {
        onMainThread([alive = alive_, office = office_] {
            if (*alive) Q_EMIT office->lost();
        });
    }

private:
    std::shared_ptr<bool> alive_;
    Office* office_;
};

QString profileOf(const QStringList& args) {
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("-env:UserInstallation=")))
            return a.mid(int(qstrlen("-env:UserInstallation=")));
    return {};
}

std::shared_ptr<bool> g_alive;

} // namespace

Office::Office(QStringList officeArgs, QObject* parent)
    : QObject(parent), args_(std::move(officeArgs)), profile_(profileOf(args_)) {
    g_alive = std::make_shared<bool>(true);
    // Private to the user: the office keeps its pipes in a folder of the user's own; the profile is
    // part of the name so that offices of other profiles (tests) get their own pipe.
    const QByteArray key = QByteArray::number(qulonglong(::getuid())) + '\n' + profile_.toUtf8();
    pipe_ = QStringLiteral("lecternix-impress-%1-%2")
                .arg(::getuid())
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(12)));
    // The client side of UNO from the office's own libraries and types.
    rtl::Bootstrap::set("URE_BOOTSTRAP", toUno(QStringLiteral("vnd.sun.star.pathname:") + kProgramDir +
                                               QStringLiteral("/fundamentalrc")));
    local_ = cppu::defaultBootstrap_InitialComponentContext(
        toUno(QStringLiteral("file://") + kProgramDir + QStringLiteral("/unorc")));
}

Office::~Office() {
    *g_alive = false;
    if (bridge_.is() && watch_.is()) {
        try {
            bridge_->removeEventListener(watch_);
            bridge_->dispose();
        } catch (const uno::Exception&) {
        }
    }
    // The local context and its service manager hold each other: only dispose() frees them.
    remote_.clear();
    const uno::Reference<lang::XComponent> local(local_, uno::UNO_QUERY);
    if (local.is()) local->dispose();
}

bool Office::officeRuns() const {
    // The office's process, of this user, started with the same profile (none given: the default):
    // the office itself, or an office still on its way there (the wrapper script, the starter), so
    // that an office the presenter is starting right now is not started a second time.
    // The short process name is read first: the full scan of every process's command line cost tens
    // of milliseconds of a start on a busy desktop.
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit()) continue;
        QFile comm(proc.filePath(pid) + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly)) continue;
        const QByteArray name = comm.readLine().trimmed();
        if (name != "soffice.bin" && name != "oosplash" && name != "soffice") continue;
        if (QFileInfo(proc.filePath(pid)).ownerId() != ::getuid()) continue;
        QFile f(proc.filePath(pid) + QStringLiteral("/cmdline"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> argv = f.readAll().split('\0');
        // The script runs as "/bin/sh .../soffice ARGS".
        if (!std::any_of(argv.begin(), argv.begin() + std::min<qsizetype>(argv.size(), 2),
                         [](const QByteArray& a) {
                             return a.endsWith("soffice.bin") || a.endsWith("oosplash") ||
                                    a.endsWith("/soffice") || a == "soffice";
                         }))
            continue;
        QStringList args;
        for (const QByteArray& a : argv)
            args << QString::fromLocal8Bit(a);
        if (profileOf(args) == profile_) return true;
    }
    return false;
}

void Office::launch(bool handOver) {
    QStringList args = args_;
    // A running office takes the accept string and the caller ends at once; a new one shows Impress.
    if (!handOver) args << QStringLiteral("--impress");
    args << QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe_);
    QProcess p;
    p.setArguments(args);
    p.setWorkingDirectory(QDir::homePath());
    const QString splash = kProgramDir + QStringLiteral("/oosplash");
    if (handOver && QFileInfo(splash).isExecutable()) {
        // The hand-over goes to the starter the wrapper script ends in: it passes the arguments to
        // the running office itself, in about 30 ms; the script's own set-up (a dozen small
        // processes) took 150 ms and more on a busy desktop. Should the office have ended meanwhile,
        // the starter starts one, with the one setting the script would have made.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SAL_ENABLE_FILE_LOCKING"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.setProgram(splash);
    } else {
        p.setProgram(kProgramDir + QStringLiteral("/soffice"));
    }
    p.startDetached();
}

bool Office::tryConnect() {
    try {
        const uno::Reference<connection::XConnector> connector = connection::Connector::create(local_);
        const uno::Reference<connection::XConnection> conn =
            connector->connect(toUno(QStringLiteral("pipe,name=") + pipe_));
        const uno::Reference<bridge::XBridgeFactory2> factory = bridge::BridgeFactory::create(local_);
        const uno::Reference<bridge::XBridge> bridge =
            factory->createBridge(OUString(), "urp", conn, nullptr);
        const uno::Reference<uno::XComponentContext> ctx(bridge->getInstance("StarOffice.ComponentContext"),
                                                         uno::UNO_QUERY_THROW);
        bridge_.set(bridge, uno::UNO_QUERY_THROW);
        watch_ = new BridgeWatch(g_alive, this);
        bridge_->addEventListener(watch_);
        remote_ = ctx;
        return true;
    } catch (const uno::Exception&) {
        return false;
    }
}

void Office::attach(int deadlineMs) {
    if (tryConnect()) { // a pipe from an earlier run still listens
        Q_EMIT connected();
        return;
    }
    launch(officeRuns());
    auto deadline = std::make_shared<QDeadlineTimer>(deadlineMs);
    auto relaunch = std::make_shared<QDeadlineTimer>(kRelaunchMs);
    auto* timer = new QTimer(this);
    timer->setInterval(kQuickRetryMs);
    QTimer::singleShot(kQuickRetryForMs, timer, [timer] { timer->setInterval(kRetryMs); });
    connect(timer, &QTimer::timeout, this, [this, timer, deadline, relaunch] {
        if (relaunch->hasExpired()) {
            // An office that was still starting may have missed the hand-over; one that died at
            // start is started again.
            launch(officeRuns());
            relaunch->setRemainingTime(kRelaunchMs);
        }
        if (tryConnect()) {
            timer->deleteLater();
            Q_EMIT connected();
        } else if (deadline->hasExpired()) {
            timer->deleteLater();
            Q_EMIT failed(QStringLiteral("the office did not answer on pipe %1").arg(pipe_));
        }
    });
    timer->start();
}

} // namespace lx::impress
