/*
 * Carries each call to one program instance, either over the peer socket or as a bus Invoke
 * message to the owner's unique name, and folds the failures of both routes into three outcomes:
 * the program's own error text, a timeout, or not running. invoke asks the answer gate how long
 * the call may take, runs it through invokeWithin and then tells the gate whether it timed out.
 * The gate's probe is an asynchronous Get of Version sent with a long timeout. Objects found in
 * replies become Dispatches bound to this same host through object().
 */
#include "platform/dbus/dbus_host.h"

#include "platform/dbus/automation_wire.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace lx {

namespace {

// A probe waits this long for its answer before it is sent again; a late answer only says that the
// program is still slow.
constexpr int kProbeTimeoutMs = 60000;

// The program's own error name keeps the program's message. NoReply and Timeout become the timeout
// text. Every other bus error, an unknown service among them, becomes not running.
AutomationError busFailure(const QDBusMessage& reply) {
    if (reply.errorName() == wire::kErrorName) return AutomationError(reply.errorMessage());
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return AutomationError(wire::kTimedOut);
    return AutomationError(wire::kNotRunning);
}

// Never below 1, so a spent deadline still hands the bus call a small positive timeout rather than
// zero or a negative number.
int msLeft(const QDeadlineTimer& deadline) {
    return int(std::max<qint64>(1, deadline.remainingTime()));
}

// Every call goes to the Invoke method at the Application path. The target path travels as the
// first argument, then the member name and the kind as an int. Each argument is wrapped in a
// QDBusVariant so that values of mixed types fit one list.
QDBusMessage invokeMessage(const QString& owner, const QString& path, CallKind kind, const QString& member,
                           const QList<Variant>& args) {
    QVariantList busArgs;
    busArgs.reserve(args.size());
    for (const Variant& a : args)
        busArgs.append(QVariant::fromValue(QDBusVariant(wire::toBus(a))));
    QDBusMessage m =
        QDBusMessage::createMethodCall(owner, wire::kAppPath, wire::kInterface, QStringLiteral("Invoke"));
    m << path << member << int(kind) << QVariant::fromValue(busArgs);
    return m;
}

} // namespace

// The gate's probe lambda captures this; the gate is a member, so it never outlives the host it
// asks through.
DBusHost::DBusHost(QDBusConnection bus, QString owner, Route route, int timeoutMs, int budgetMs)
    : bus_(std::move(bus)), owner_(std::move(owner)), route_(route), timeoutMs_(timeoutMs),
      gate_(timeoutMs, budgetMs, [this](std::function<void(bool)> done) { probe(std::move(done)); }) {}

// shared_from_this needs the host to be owned by a shared_ptr already; each object handed out
// keeps the host alive.
Dispatch DBusHost::object(const QString& path) {
    return Dispatch(shared_from_this(), path);
}

void DBusHost::probe(std::function<void(bool)> done) {
    const QDBusPendingCall call = bus_.asyncCall(
        invokeMessage(owner_, wire::kAppPath, CallKind::Get, QStringLiteral("Version"), {}), kProbeTimeoutMs);
    // The watcher has no parent; the finished handler frees it with deleteLater.
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, done = std::move(done)] {
        const QDBusMessage r = watcher->reply();
        watcher->deleteLater();
        // A unique name never comes back: a program gone from the bus is not asked again, and its
        // calls keep failing at once.
        if (r.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            r.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            return;
        // An error of the program itself (busy, for one) is an answer too.
        done(r.type() == QDBusMessage::ReplyMessage || r.errorName() == wire::kErrorName);
    });
}

// PeerAddress is asked only until it is answered. A reply with an argument stores the address,
// which may be empty. UnknownMethod settles on the bus. Any other error throws and leaves asked_
// false, so the next call asks again.
bool DBusHost::direct(const QDeadlineTimer& deadline) {
    if (route_ == Route::BusOnly) return false;
    if (!asked_) {
        QDBusMessage m = QDBusMessage::createMethodCall(owner_, wire::kAppPath, wire::kInterface,
                                                        QStringLiteral("PeerAddress"));
        const QDBusMessage reply = bus_.call(m, QDBus::Block, msLeft(deadline));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            peerAddress_ = reply.arguments().constFirst().toString();
            asked_ = true;
        } else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            asked_ = true; // a program without a direct socket: the bus carries the calls
        } else {
            throw busFailure(reply);
        }
    }
    return !peerAddress_.isEmpty();
}

Variant DBusHost::invoke(const QString& path, CallKind kind, const QString& member,
                         const QList<Variant>& args) {
    // admit can refuse by throwing; that happens before the try, so a refused call reports nothing
    // back to the gate.
    const QDeadlineTimer deadline(gate_.admit());
    try {
        Variant result = invokeWithin(deadline, path, kind, member, args);
        gate_.finish(false);
        return result;
    } catch (const AutomationError& e) {
        // Only a timeout counts as late; the program's own errors and not-running failures are
        // reported as answers.
        gate_.finish(e.message() == wire::kTimedOut);
        throw;
    }
}

Variant DBusHost::invokeWithin(const QDeadlineTimer& deadline, const QString& path, CallKind kind,
                               const QString& member, const QList<Variant>& args) {
    if (!direct(deadline)) return invokeOnBus(deadline, path, kind, member, args);
    // After a failure the socket is closed; the next call connects again, which fails at once
    // when the program has gone.
    if (!peer_.isOpen() && !peer_.connectTo(peerAddress_))
        throw AutomationError(peer_.refused() ? wire::kNotRunning : wire::kTimedOut);
    QByteArray body;
    switch (peer_.roundTrip(wire::encodeRequest(path, kind, member, args), body, msLeft(deadline))) {
    case PeerSocket::Result::Ok:
        // Object paths in the reply become Dispatches of this host, as on the bus route.
        return wire::decodeReply(body, [this](const QString& p) { return object(p); });
    case PeerSocket::Result::TimedOut:
        throw AutomationError(wire::kTimedOut);
    case PeerSocket::Result::Failed:
        break;
    }
    // roundTrip has closed the socket on failure, so the next call connects afresh.
    throw AutomationError(wire::kNotRunning);
}

Variant DBusHost::invokeOnBus(const QDeadlineTimer& deadline, const QString& path, CallKind kind,
                              const QString& member, const QList<Variant>& args) {
    const QDBusMessage reply =
        bus_.call(invokeMessage(owner_, path, kind, member, args), QDBus::Block, msLeft(deadline));
    if (reply.type() != QDBusMessage::ReplyMessage) throw busFailure(reply);
    // A reply without arguments is an empty Variant, as for a method that returns nothing.
    if (reply.arguments().isEmpty()) return {};
    return wire::fromBus(reply.arguments().constFirst(), [this](const QString& p) { return object(p); });
}

} // namespace lx
