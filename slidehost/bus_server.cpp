#include "slidehost/bus_server.h"

#include <cstdio>

namespace lx::slidehost {

// Stand-in until the bus transport lands.
bool startBusServer(AutomationHost&, EventSource&, BusTestControls*) {
    std::fprintf(stderr, "slidehost: the bus server is not available in this build\n");
    return false;
}

} // namespace lx::slidehost
