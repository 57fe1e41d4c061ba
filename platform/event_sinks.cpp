/*
 * Keeps subscribers as shared entries in a shared list. A Subscription holds its entry and only a
 * weak reference to the list, so ending it after the EventSinks is gone leaves the list alone.
 * raise walks a copy and skips entries marked dead, so unsubscribing or clear() during an event
 * silences a sink at once.
 */
#include "platform/event_sinks.h"

#include <algorithm>

namespace lx {

class EventSinks::Subscription : public EventSubscription {
public:
    Subscription(std::weak_ptr<List> list, std::shared_ptr<Entry> e)
        : list_(std::move(list)), e_(std::move(e)) {}
    ~Subscription() override {
        e_->alive = false;
        if (auto l = list_.lock()) std::erase(*l, e_);
    }

private:
    std::weak_ptr<List> list_;
    std::shared_ptr<Entry> e_;
};

EventSinks::EventSinks() : list_(std::make_shared<List>()) {}

std::unique_ptr<EventSubscription> EventSinks::subscribe(AutomationEvents& sink) {
    auto e = std::make_shared<Entry>(Entry{&sink});
    list_->push_back(e);
    return std::make_unique<Subscription>(list_, e);
}

void EventSinks::raise(void (AutomationEvents::*event)()) {
    const List copy = *list_; // a sink may unsubscribe while it is called
    for (const auto& e : copy) {
        // An entry removed from the list during this raise is still in the copy; the flag keeps it
        // from being called.
        if (!e->alive) continue;
        try {
            (e->sink->*event)();
        } catch (const std::exception&) {
        }
    }
}

void EventSinks::clear() {
    for (const auto& e : *list_)
        e->alive = false;
    list_->clear();
}

} // namespace lx
