/*
 * Attaches to the presentation program over the session bus. A running instance is found by asking
 * the bus daemon who owns its name, and a new one is started either through D-Bus activation or by
 * launching a host executable found on disk. getActiveObject() keeps one shared DBusHost for the
 * most recent owner and reuses it while that owner stays the same. createObject() waits for the
 * name to be taken and then goes through getActiveObject(), and subscribe() needs a reference that
 * came from such a host. Every query to the bus daemon blocks the calling thread up to its
 * timeout.
 */
#include "platform/dbus/dbus_automation.h"

#include "platform/dbus/automation_wire.h"
#include "platform/dbus/dbus_host.h"
#include "platform/dbus/dbus_subscription.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

namespace lx {

namespace {

// Used both as the reply timeout of StartServiceByName and as the time allowed for the name to
// appear.
constexpr int kStartDeadlineMs = 10000;

// The call blocks; a timeout or failure comes back as an error message, not as an exception.
QDBusMessage busCall(const QDBusConnection& bus, const QString& method, const QVariantList& args,
                     int timeoutMs = wire::kCallTimeoutMs) {
    QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                    QStringLiteral("/org/freedesktop/DBus"),
                                                    QStringLiteral("org.freedesktop.DBus"), method);
    m.setArguments(args);
    return bus.call(m, QDBus::Block, timeoutMs);
}

// Gives the owner's unique connection name, such as ":1.42", or empty text when nobody owns the
// name or the query fails.
QString ownerOf(const QDBusConnection& bus, const QString& name) {
    const QDBusMessage r = busCall(bus, QStringLiteral("GetNameOwner"), {name});
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return {};
    return r.arguments().constFirst().toString();
}

bool executable(const QString& path) {
    const QFileInfo f(path);
    return f.isFile() && f.isExecutable();
}

// True once the process has ended, also before its new parent has reaped it.
bool processEnded(qint64 pid) {
    // A missing stat file means the process is gone. The state letter follows the last ')' and one
    // space, so a ')' inside the command name does not mislead the parse: "12 (host) Z" reads as
    // ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

} // namespace

DBusAutomation::DBusAutomation(PresentationProgram program)
    : DBusAutomation(QDBusConnection::sessionBus(), program) {}
DBusAutomation::DBusAutomation(QDBusConnection bus, PresentationProgram program)
    : bus_(std::move(bus)), program_(program) {}

// Only the one well-known identifier maps to the configured program's bus name; any other
// identifier is used as a bus name directly.
QString DBusAutomation::busName(const QString& progId) const {
    if (progId == QLatin1String("PowerPoint.Application"))
        return QString::fromLatin1(presentationProgramEntry(program_).busName);
    return progId;
}
DBusAutomation::~DBusAutomation() = default;

Dispatch DBusAutomation::getActiveObject(const QString& progId) {
    if (!bus_.isConnected())
        throw AutomationError(QStringLiteral("Operation unavailable: no session bus for %1").arg(progId));
    const QString owner = ownerOf(bus_, busName(progId));
    if (owner.isEmpty())
        throw AutomationError(QStringLiteral("Operation unavailable: %1 is not running").arg(progId));
    // A restarted program owns the name under another unique name and so gets a new host.
    // References made earlier stay bound to the old host.
    if (!last_ || last_->instanceId() != owner) last_ = std::make_shared<DBusHost>(bus_, owner);
    return Dispatch(last_, wire::kAppPath);
}

// A set environment variable overrides the search: if it does not name an executable file, the
// result is empty and nothing else is tried. Otherwise the places are tried in order beside the
// application, in the sibling build directory, then in the libexec directory.
QString DBusAutomation::hostProgram(PresentationProgram program) {
    const PresentationProgramEntry& e = presentationProgramEntry(program);
    const QString env = qEnvironmentVariable(e.hostEnv);
    if (!env.isEmpty()) return executable(env) ? env : QString();
    const QString dir = QCoreApplication::applicationDirPath();
    const QString host = QString::fromLatin1(e.host);
    QStringList places = {dir + u'/' + host,
                          dir + QStringLiteral("/../%1/%2").arg(QLatin1String(e.buildDir), host)};
#ifdef LX_LIBEXECDIR
    places << QStringLiteral(LX_LIBEXECDIR "/") + host;
#endif
    for (const QString& p : places)
        if (executable(p)) return QFileInfo(p).canonicalFilePath();
    return {};
}

// `started` stays 0 on the activation path, so the early end check in the loop below applies only
// to a process this method launched.
Dispatch DBusAutomation::createObject(const QString& progId) {
    const auto failed = [&](const QString& why) {
        return AutomationError(QStringLiteral("Server execution failed: %1 (%2)").arg(progId, why));
    };
    if (!bus_.isConnected()) throw failed(QStringLiteral("no session bus"));
    const QString name = busName(progId);
    qint64 started = 0;
    const QDBusMessage names = busCall(bus_, QStringLiteral("ListActivatableNames"), {});
    if (names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty() &&
        names.arguments().constFirst().toStringList().contains(name)) {
        const QDBusMessage r =
            busCall(bus_, QStringLiteral("StartServiceByName"), {name, 0u}, kStartDeadlineMs);
        if (r.type() != QDBusMessage::ReplyMessage) throw failed(r.errorMessage());
    } else {
        const QString program = hostProgram(program_);
        if (program.isEmpty())
            throw failed(QStringLiteral("%1 was not found")
                             .arg(QLatin1String(presentationProgramEntry(program_).host)));
        // Detached in its own session: the program outlives the companion, as a started
        // presentation program does.
        if (!QProcess::startDetached(program, {}, QFileInfo(program).absolutePath(), &started))
            throw failed(QStringLiteral("%1 could not be started").arg(program));
    }
    // The name is polled every 20 ms, but each poll may itself block for up to a second, so the
    // caller can be held somewhat longer than the deadline.
    const QDeadlineTimer deadline(kStartDeadlineMs);
    while (!deadline.hasExpired()) {
        if (!ownerOf(bus_, name).isEmpty()) return getActiveObject(progId);
        // A program that ended without taking the name (no display, for example) fails at once
        // instead of holding the caller for the whole deadline.
        if (started > 0 && processEnded(started)) throw failed(QStringLiteral("the program ended at start"));
        QThread::msleep(20);
    }
    throw failed(QStringLiteral("it did not answer within %1 s").arg(kStartDeadlineMs / 1000));
}

// Only references made by a DBusHost can be subscribed; any other host fails as a missing object
// would. The subscription is tied to the host's unique name, that is, to one running instance.
std::unique_ptr<EventSubscription> DBusAutomation::subscribe(const Dispatch& app, AutomationEvents& sink) {
    const auto* host = dynamic_cast<const DBusHost*>(app.host().get());
    if (!host) throw AutomationError(QStringLiteral("Object required"));
    return std::make_unique<DBusSubscription>(host->bus(), host->instanceId(), sink);
}

} // namespace lx
