#pragma once
// SIGTERM and SIGINT end the program through its event loop, so windows and the bus name are
// released cleanly.
namespace lx::slidehost {

void quitOnTerminationSignals();

} // namespace lx::slidehost
