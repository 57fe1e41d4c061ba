/*
 * Carries automation calls from the session bus and from the direct socket into the host, turning
 * thrown failures into error replies. Invoke checks the call kind, converts each bus argument to a
 * Variant, resolving object paths through Dispatch with the shared host pointer, invokes the host
 * and converts the result back. answerFrame does the same for one raw request frame, answering
 * with an encoded error frame instead of a bus error.
 */
#include "automation_server/bus_objects.h"

#include "platform/dbus/automation_wire.h"

namespace lx::server {

namespace {

// Runs fn; false with the failure's text when it throws.
template <typename Fn> bool answer(Fn&& fn, QString& error) {
    // Only AutomationError and std::exception are caught; either one's message becomes the error
    // text and the function returns false.
    try {
        fn();
        return true;
    } catch (const AutomationError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace

BusApplicationObject::BusApplicationObject(AutomationHost& h, QObject* parent)
    : QObject(parent), host(&h, [](AutomationHost*) {}) {}

QDBusVariant BusApplicationObject::Invoke(const QString& path, const QString& member, int kind,
                                          const QVariantList& args) {
    QString error;
    QDBusVariant result;
    const bool ok = answer(
        [&] {
            // An arbitrary integer from the bus is checked against the Get..Call range before the
            // cast, so no out-of-range CallKind reaches the host.
            if (kind < int(CallKind::Get) || kind > int(CallKind::Call))
                throw AutomationError(QStringLiteral("Invalid call kind"));
            const auto object = [this](const QString& p) { return Dispatch(host, p); };
            QList<Variant> in;
            in.reserve(args.size());
            for (const QVariant& a : args)
                in.append(wire::fromBus(a, object));
            result = QDBusVariant(wire::toBus(host->invoke(path, CallKind(kind), member, in)));
        },
        error);
    // Once an error reply is sent through QDBusContext, the default-constructed result returned
    // here is not sent to the caller.
    if (!ok) sendErrorReply(wire::kErrorName, error);
    return result;
}

QByteArray answerFrame(AutomationHost& host, const std::shared_ptr<AutomationHost>& owner,
                       const QByteArray& body) {
    wire::Request req;
    // A body that cannot be decoded gets an error frame back; the connection stays open for later
    // frames.
    if (!wire::decodeRequest(body, req, [&](const QString& p) { return Dispatch(owner, p); }))
        return wire::encodeError(QStringLiteral("Malformed call"));
    QByteArray frame;
    QString error;
    const bool ok = answer(
        [&] { frame = wire::encodeReply(host.invoke(req.path, req.kind, req.member, req.args)); }, error);
    return ok ? frame : wire::encodeError(error);
}

} // namespace lx::server
