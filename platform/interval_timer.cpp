/*
 * Wraps a QTimer whose timeouts call onTimer, while update() alone decides from the stored
 * interval and enabled flag whether the countdown runs.
 */
#include "platform/interval_timer.h"

namespace lx {

IntervalTimer::IntervalTimer(QObject* parent, const QString& name, int intervalMs, bool enabled)
    : QObject(parent), interval_(intervalMs), enabled_(enabled) {
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A tick that is still running (it dispatched events itself) swallows the next one.
        if (inTick_ || !onTimer) return;
        // Set around the callback, so a timeout delivered while onTimer is still on the stack
        // returns at once instead of nesting.
        inTick_ = true;
        onTimer();
        inTick_ = false;
    });
    update();
}

void IntervalTimer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    update();
}

void IntervalTimer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    update();
}

// start() restarts the countdown from the full interval even when it is already running, which is
// why the setters return early on an unchanged value; an interval of 0 or below stops it.
void IntervalTimer::update() {
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}

} // namespace lx
