/*
 * Fakes the program lookup. getActiveObject finds only the host in running. createObject makes a
 * new one from factory and counts the start, unless starting is barred. subscribe needs a host
 * that is an EventSource. Both lookups return its /Application object.
 */
#include "platform/fake/fakes.h"

namespace lx::fake {

Dispatch FakeAutomation::getActiveObject(const QString& progId) {
    if (!running)
        throw AutomationError(QStringLiteral("Operation unavailable: %1 is not running").arg(progId));
    return Dispatch(running, QStringLiteral("/Application"));
}

Dispatch FakeAutomation::createObject(const QString&) {
    if (!canStart || !factory)
        throw AutomationError(QStringLiteral("Server execution failed"));
    ++starts;
    running = factory();
    return Dispatch(running, QStringLiteral("/Application"));
}

std::unique_ptr<EventSubscription> FakeAutomation::subscribe(const Dispatch& app, AutomationEvents& sink) {
    auto* source = dynamic_cast<EventSource*>(app.host().get());
    if (!source) throw AutomationError(QStringLiteral("Events are not supported"));
    return source->subscribe(sink);
}

} // namespace lx::fake
