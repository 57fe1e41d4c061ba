/*
 * Subscribes to the three slide-show signals of one bus owner. A Receiver is moved to a thread of
 * its own, so the bus delivers the signals to slots that only feed CoalescedEvents. The
 * constructor starts that thread before connecting; if any connection fails, it undoes them all,
 * stops the thread and throws. The destructor disconnects first and then stops the thread.
 */
#include "platform/dbus/dbus_subscription.h"

#include "platform/dbus/automation_wire.h"

#include <QThread>

namespace lx {

// Receives the bus signals on the subscription's own thread.
class DBusSubscription::Receiver : public QObject {
    Q_OBJECT
public:
    explicit Receiver(CoalescedEvents& events) : events_(events) {}
public Q_SLOTS:
    void nextSlide() { events_.arrived(CoalescedEvents::NextSlide); }
    void nextBuild() { events_.arrived(CoalescedEvents::NextBuild); }
    void nextClick() { events_.arrived(CoalescedEvents::NextClick); }

private:
    CoalescedEvents& events_;
};

namespace {
struct Event {
    const char* name;
    const char* slot;
};
const Event kEvents[] = {{"SlideShowNextSlide", SLOT(nextSlide())},
                         {"SlideShowNextBuild", SLOT(nextBuild())},
                         {"SlideShowNextClick", SLOT(nextClick())}};

// The && keeps ok last, so all three connections or disconnections are tried even after one fails;
// the result is true only when each one succeeded.
bool connectAll(QDBusConnection& bus, const QString& owner, QObject* receiver, bool on) {
    bool ok = true;
    for (const Event& e : kEvents) {
        const QString name = QString::fromLatin1(e.name);
        ok = (on ? bus.connect(owner, wire::kAppPath, wire::kInterface, name, receiver, e.slot)
                 : bus.disconnect(owner, wire::kAppPath, wire::kInterface, name, receiver, e.slot)) &&
             ok;
    }
    return ok;
}
} // namespace

DBusSubscription::DBusSubscription(QDBusConnection bus, QString owner, AutomationEvents& sink)
    : bus_(std::move(bus)), owner_(std::move(owner)), events_(sink), thread_(new QThread) {
    thread_->setObjectName(QStringLiteral("slide-show events"));
    receiver_ = new Receiver(events_);
    receiver_->moveToThread(thread_.get());
    // The receiver lives on the other thread, so it is deleted there when that thread finishes
    // rather than from this one.
    QObject::connect(thread_.get(), &QThread::finished, receiver_, &QObject::deleteLater);
    thread_->start();
    if (!connectAll(bus_, owner_, receiver_, true)) {
        // Undoes the connections that did succeed before throwing, so no half-subscription stays
        // on the bus.
        connectAll(bus_, owner_, receiver_, false);
        thread_->quit();
        thread_->wait();
        throw AutomationError(QStringLiteral("Cannot subscribe to the events of %1").arg(owner_));
    }
}

DBusSubscription::~DBusSubscription() {
    connectAll(bus_, owner_, receiver_, false);
    // The receiver may be inside arrived(): the thread ends before this object does.
    thread_->quit();
    thread_->wait();
}

} // namespace lx

#include "dbus_subscription.moc"
