#pragma once
#include "platform/automation.h"
#include "platform/presentation_program.h"

#include <QDBusConnection>
#include <QString>
#include <memory>

namespace lx {

class DBusHost;

// The presentation program on the D-Bus session bus: the identifier "PowerPoint.Application" is the
// chosen program's well-known bus name, the running instance is the name's owner, a new one is
// started by bus activation or by starting the program's host (slidehost, the Impress bridge).
class DBusAutomation : public Automation {
public:
    explicit DBusAutomation(PresentationProgram program = PresentationProgram::Slidehost);
    explicit DBusAutomation(QDBusConnection bus,
                            PresentationProgram program = PresentationProgram::Slidehost);
    ~DBusAutomation() override;

    Dispatch getActiveObject(const QString& progId) override;
    Dispatch createObject(const QString& progId) override;
    std::unique_ptr<EventSubscription> subscribe(const Dispatch& app, AutomationEvents& sink) override;

    // The host started when the bus cannot activate the name: the one its environment variable names
    // (LX_SLIDEHOST, LX_IMPRESS_BRIDGE), else the host beside this program, in the build tree, or in
    // the installed helpers' folder. Empty when none is found.
    static QString hostProgram(PresentationProgram program = PresentationProgram::Slidehost);

private:
    // The bus name behind an identifier.
    QString busName(const QString& progId) const;
    QDBusConnection bus_;
    PresentationProgram program_;
    std::shared_ptr<DBusHost> last_; // the instance reached last: reused while it owns the name
};

} // namespace lx
