#pragma once
// Serving the program's presentation host on the session bus as "PowerPoint.Application".
#include "platform/automation.h"
#include "slidehost/bus_test_controls.h"

namespace lx::slidehost {

// Starts the server; prints why and returns false when it cannot, so the program can exit.
bool startBusServer(AutomationHost& host, EventSource& events, BusTestControls* test = nullptr);

} // namespace lx::slidehost
