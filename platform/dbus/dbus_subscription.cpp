#include "platform/dbus/dbus_subscription.h"

#include "platform/dbus/automation_wire.h"

namespace lx {

namespace {
struct Event {
    const char* name;
    const char* slot;
};
const Event kEvents[] = {{"SlideShowNextSlide", SLOT(nextSlide())},
                         {"SlideShowNextBuild", SLOT(nextBuild())},
                         {"SlideShowNextClick", SLOT(nextClick())}};
} // namespace

DBusSubscription::DBusSubscription(QDBusConnection bus, QString owner, AutomationEvents& sink)
    : bus_(std::move(bus)), owner_(std::move(owner)), sink_(sink) {
    if (!connectAll(true)) {
        connectAll(false);
        throw AutomationError(QStringLiteral("Cannot subscribe to the events of %1").arg(owner_));
    }
}

DBusSubscription::~DBusSubscription() {
    connectAll(false);
}

bool DBusSubscription::connectAll(bool on) {
    bool ok = true;
    for (const Event& e : kEvents) {
        const QString name = QString::fromLatin1(e.name);
        ok = (on ? bus_.connect(owner_, wire::kAppPath, wire::kInterface, name, this, e.slot)
                 : bus_.disconnect(owner_, wire::kAppPath, wire::kInterface, name, this, e.slot)) &&
             ok;
    }
    return ok;
}

} // namespace lx
