#pragma once
// A timer with the window framework's rules: an interval of 0 stops it, setting the interval or the
// enabled state it already has leaves the running countdown alone, and ticks never queue up.
#include <QObject>
#include <QTimer>
#include <functional>

namespace lx {

class IntervalTimer : public QObject {
    Q_OBJECT
public:
    IntervalTimer(QObject* parent, const QString& name, int intervalMs, bool enabled);

    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    void setInterval(int ms);
    void setEnabled(bool on);
    // True while the countdown runs (enabled and a non-zero interval).
    bool isActive() const { return timer_.isActive(); }
    // Milliseconds until the next tick; -1 when not running.
    int remainingTime() const { return timer_.remainingTime(); }
    std::function<void()> onTimer;

private:
    void update();
    QTimer timer_;
    int interval_;
    bool enabled_;
    bool inTick_ = false;
};

} // namespace lx
