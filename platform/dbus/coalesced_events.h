#pragma once
// Slide-show events from another thread, handed to a sink on the thread this object lives on.
// However fast they come, at most one delivery waits for that thread, carrying each kind that
// arrived since the last one: a flood costs the sink's thread bounded work and no memory.
#include "platform/automation.h"

#include <QObject>
#include <atomic>

namespace lx {

class CoalescedEvents : public QObject {
    Q_OBJECT
public:
    enum Kind { NextSlide, NextBuild, NextClick, Kinds };
    explicit CoalescedEvents(AutomationEvents& sink) : sink_(sink) {}

    // From any thread.
    void arrived(Kind kind);

private:
    void deliver();
    AutomationEvents& sink_;
    std::atomic<bool> pending_[Kinds] = {};
    std::atomic<bool> wakeQueued_ = false;
};

} // namespace lx
