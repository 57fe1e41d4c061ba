#include "platform/dbus/coalesced_events.h"

#include <QPointer>

namespace lx {

void CoalescedEvents::arrived(Kind kind) {
    pending_[kind].store(true);
    if (!wakeQueued_.exchange(true))
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
}

void CoalescedEvents::deliver() {
    wakeQueued_.store(false);
    bool due[Kinds];
    for (int k = 0; k < Kinds; ++k)
        due[k] = pending_[k].exchange(false);
    // The sink may end the subscription, and this object with it: nothing of it is touched after.
    AutomationEvents& sink = sink_;
    const QPointer<CoalescedEvents> alive(this);
    if (due[NextClick]) sink.SlideShowNextClick();
    if (alive && due[NextBuild]) sink.SlideShowNextBuild();
    if (alive && due[NextSlide]) sink.SlideShowNextSlide();
}

} // namespace lx
