#pragma once
// The subscribers of a host's slide-show events. A sink may unsubscribe, or the host may end every
// subscription, while an event is being raised.
#include "platform/automation.h"

#include <memory>
#include <vector>

namespace lx {

class EventSinks {
public:
    EventSinks();
    std::unique_ptr<EventSubscription> subscribe(AutomationEvents& sink);
    // Calls `event` on every sink; a sink's failure is its own and the others still hear it.
    void raise(void (AutomationEvents::*event)());
    // Ends every subscription (the host has gone).
    void clear();

private:
    struct Entry {
        AutomationEvents* sink;
        bool alive = true;
    };
    using List = std::vector<std::shared_ptr<Entry>>;
    class Subscription;
    std::shared_ptr<List> list_;
};

} // namespace lx
