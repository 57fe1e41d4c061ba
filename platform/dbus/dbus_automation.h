#pragma once
#include "platform/automation.h"

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QString>
#include <memory>

namespace lx {

class DBusHost;

// The presentation program on the D-Bus session bus: its identifier is a well-known bus name, the
// running instance is the name's owner, a new one is started by bus activation or by starting
// `slidehost` beside this program.
class DBusAutomation : public Automation {
public:
    DBusAutomation();
    explicit DBusAutomation(QDBusConnection bus);
    ~DBusAutomation() override;

    Dispatch getActiveObject(const QString& progId) override;
    Dispatch createObject(const QString& progId) override;
    std::unique_ptr<EventSubscription> subscribe(const Dispatch& app, AutomationEvents& sink) override;

    // The program started when the bus cannot activate the name: LX_SLIDEHOST, else `slidehost`
    // beside this program, else the one of the build tree. Empty when none is found.
    static QString hostProgram();

private:
    QDBusConnection bus_;
    std::shared_ptr<DBusHost> last_; // the instance reached last: reused while it owns the name
    // A start still under way: no second program is started before it ends or its time is up.
    QDeadlineTimer startDeadline_{0};
    qint64 started_ = 0; // its process, when this program started it
};

} // namespace lx
