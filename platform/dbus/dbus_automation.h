#pragma once
#include "platform/automation.h"

namespace lx {

// The presentation program on the D-Bus session bus under its identifier.
class DBusAutomation : public Automation {
public:
    Dispatch getActiveObject(const QString& progId) override {
        throw AutomationError(QStringLiteral("Operation unavailable: ") + progId);
    }
    Dispatch createObject(const QString& progId) override {
        throw AutomationError(QStringLiteral("Server execution failed: ") + progId);
    }
    std::unique_ptr<EventSubscription> subscribe(const Dispatch&, AutomationEvents&) override {
        return nullptr;
    }
};

} // namespace lx
