#pragma once
// The slide-show signals of one program instance (its unique bus name), delivered to a sink on the
// thread this object lives on: the UI thread. The signals are received on a thread of their own and
// coalesced on the way, so a flood of them never holds the window.
#include "platform/automation.h"
#include "platform/dbus/coalesced_events.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

class QThread;

namespace lx {

class DBusSubscription : public QObject, public EventSubscription {
    Q_OBJECT
public:
    // Throws AutomationError when the bus refuses the subscription.
    DBusSubscription(QDBusConnection bus, QString owner, AutomationEvents& sink);
    ~DBusSubscription() override;

private:
    class Receiver;
    QDBusConnection bus_;
    QString owner_;
    CoalescedEvents events_;
    std::unique_ptr<QThread> thread_;
    Receiver* receiver_ = nullptr; // lives on thread_
};

} // namespace lx
