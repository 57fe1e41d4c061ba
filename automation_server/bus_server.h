#pragma once
// Serves a presentation host on the session bus under a well-known name, with a direct socket for
// fast calls and, optionally, the test controls.
#include "automation_server/bus_test_controls.h"
#include "platform/automation.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

namespace lx::server {

class BusApplicationObject;
class BusPeerListener;
class BusTestObject;

class BusServer : public QObject {
    Q_OBJECT
public:
    BusServer(AutomationHost& host, EventSource& events, BusTestControls* test, QDBusConnection bus,
              QObject* parent = nullptr);
    ~BusServer() override;
    // Exports the objects, opens the direct socket and claims `name`. False with the reason when the
    // bus is missing or another program owns the name already.
    bool start(const QString& name, QString* error);
    QString peerAddress() const;

private:
    QDBusConnection bus_;
    QString name_;
    BusApplicationObject* app_;
    BusPeerListener* peer_;
    BusTestObject* test_ = nullptr;
    std::unique_ptr<AutomationEvents> sink_;
    std::unique_ptr<EventSubscription> events_;
};

// The program's server on the session bus under `name` ("PowerPoint.Application" for slidehost). Prints
// why, prefixed with the program's name, and returns false when it cannot start, so the program can exit.
bool startBusServer(const QString& name, AutomationHost& host, EventSource& events,
                    BusTestControls* test = nullptr);

} // namespace lx::server
