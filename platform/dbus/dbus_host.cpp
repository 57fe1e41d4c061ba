#include "platform/dbus/dbus_host.h"

#include "platform/dbus/automation_wire.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace lx {

namespace {

AutomationError busFailure(const QDBusMessage& reply) {
    if (reply.errorName() == wire::kErrorName) return AutomationError(reply.errorMessage());
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
        reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return AutomationError(wire::kTimedOut);
    return AutomationError(wire::kNotRunning);
}

} // namespace

DBusHost::DBusHost(QDBusConnection bus, QString owner, Route route, int timeoutMs)
    : bus_(std::move(bus)), owner_(std::move(owner)), route_(route), timeoutMs_(timeoutMs) {}

Dispatch DBusHost::object(const QString& path) {
    return Dispatch(shared_from_this(), path);
}

bool DBusHost::direct() {
    if (route_ == Route::BusOnly) return false;
    if (!asked_) {
        QDBusMessage m = QDBusMessage::createMethodCall(owner_, wire::kAppPath, wire::kInterface,
                                                        QStringLiteral("PeerAddress"));
        const QDBusMessage reply = bus_.call(m, QDBus::Block, timeoutMs_);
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
    if (!direct()) return invokeOnBus(path, kind, member, args);
    // After a failure the socket is closed; the next call connects again, which fails at once
    // when the program has gone.
    if (!peer_.isOpen() && !peer_.connectTo(peerAddress_))
        throw AutomationError(peer_.refused() ? wire::kNotRunning : wire::kTimedOut);
    QByteArray body;
    switch (peer_.roundTrip(wire::encodeRequest(path, kind, member, args), body, timeoutMs_)) {
    case PeerSocket::Result::Ok:
        return wire::decodeReply(body, [this](const QString& p) { return object(p); });
    case PeerSocket::Result::TimedOut:
        throw AutomationError(wire::kTimedOut);
    case PeerSocket::Result::Failed:
        break;
    }
    throw AutomationError(wire::kNotRunning);
}

Variant DBusHost::invokeOnBus(const QString& path, CallKind kind, const QString& member,
                              const QList<Variant>& args) {
    QVariantList busArgs;
    busArgs.reserve(args.size());
    for (const Variant& a : args)
        busArgs.append(QVariant::fromValue(QDBusVariant(wire::toBus(a))));
    QDBusMessage m =
        QDBusMessage::createMethodCall(owner_, wire::kAppPath, wire::kInterface, QStringLiteral("Invoke"));
    m << path << member << int(kind) << QVariant::fromValue(busArgs);
    const QDBusMessage reply = bus_.call(m, QDBus::Block, timeoutMs_);
    if (reply.type() != QDBusMessage::ReplyMessage) throw busFailure(reply);
    if (reply.arguments().isEmpty()) return {};
    return wire::fromBus(reply.arguments().constFirst(), [this](const QString& p) { return object(p); });
}

} // namespace lx
