/*
 * Puts a presentation host on the session bus. The constructor creates the exported Application
 * object and the peer listener, and subscribes a sink that re-emits the host's slide-show events
 * as that object's bus signals. start opens the direct socket, registers the objects and claims
 * the well-known name, undoing the registrations when the name is taken. The destructor
 * unsubscribes first and releases the name and objects only after a successful start;
 * startBusServer ties the server to the application's lifetime.
 */
#include "automation_server/bus_server.h"

#include "automation_server/bus_objects.h"
#include "automation_server/bus_peer_listener.h"
#include "platform/dbus/automation_wire.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <csignal>
#include <cstdio>

namespace lx::server {

namespace {

// Raises the host's slide-show events as signals of the exported Application.
class SignalEvents : public AutomationEvents {
public:
    explicit SignalEvents(BusApplicationObject& app) : app_(app) {}
    void SlideShowNextSlide() override { Q_EMIT app_.SlideShowNextSlide(); }
    void SlideShowNextBuild() override { Q_EMIT app_.SlideShowNextBuild(); }
    void SlideShowNextClick() override { Q_EMIT app_.SlideShowNextClick(); }

private:
    BusApplicationObject& app_;
};

} // namespace

BusServer::BusServer(AutomationHost& host, EventSource& events, BusTestControls* test, QDBusConnection bus,
                     QObject* parent)
    : QObject(parent), bus_(std::move(bus)), app_(new BusApplicationObject(host, this)),
      peer_(new BusPeerListener(host, this)) {
    // The test object exists only when controls are passed, and start exports it only then.
    if (test) test_ = new BusTestObject(*test, this);
    sink_ = std::make_unique<SignalEvents>(*app_);
    // The subscription lives in events_; resetting it unsubscribes the sink.
    events_ = events.subscribe(*sink_);
}

BusServer::~BusServer() {
    // Unsubscribing comes first so no host event is forwarded to the Application object while the
    // server is being destroyed.
    events_.reset();
    // name_ is set only by a successful start, so a server that failed to start leaves the bus
    // alone here.
    if (!name_.isEmpty() && bus_.isConnected()) {
        bus_.unregisterService(name_);
        bus_.unregisterObject(wire::kAppPath);
        bus_.unregisterObject(wire::kTestPath);
    }
}

QString BusServer::peerAddress() const {
    return app_->peerAddress;
}

bool BusServer::start(const QString& name, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!bus_.isConnected())
        return fail(QStringLiteral("no session bus: %1").arg(bus_.lastError().message()));
    // A direct socket is an addition: without one, calls go through the bus.
    if (peer_->listen()) app_->peerAddress = peer_->address();
    const auto flags = QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals;
    // The Application exports scriptable slots and signals, the test object only slots.
    if (!bus_.registerObject(wire::kAppPath, app_, flags) ||
        (test_ && !bus_.registerObject(wire::kTestPath, test_, QDBusConnection::ExportScriptableSlots)))
        return fail(QStringLiteral("cannot export the automation objects"));
    // DontQueueService with DontAllowReplacement: when the name is owned the call fails at once
    // instead of queueing, and no later program can take the name over.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> r = bus_.interface()->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!r.isValid() || r.value() != QDBusConnectionInterface::ServiceRegistered) {
        // Both paths are unregistered so a failed start leaves nothing exported.
        bus_.unregisterObject(wire::kAppPath);
        bus_.unregisterObject(wire::kTestPath);
        return fail(QStringLiteral("another program already runs as %1").arg(name));
    }
    name_ = name;
    return true;
}

bool startBusServer(const QString& name, AutomationHost& host, EventSource& events, BusTestControls* test) {
    // A client that gave up on a late answer has closed its socket: writing there must not kill us.
    std::signal(SIGPIPE, SIG_IGN);
    auto* server =
        new BusServer(host, events, test, QDBusConnection::sessionBus(), QCoreApplication::instance());
    QString error;
    if (server->start(name, &error)) {
        // Gone before the program's host is: it unsubscribes from the host's events.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, server,
                         &QObject::deleteLater);
        return true;
    }
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(error));
    // Deleted at once; its destructor skips the bus cleanup because name_ is still empty.
    delete server;
    return false;
}

} // namespace lx::server
