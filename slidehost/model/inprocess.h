#pragma once
// The presentation model as the running "presentation program" of a FakeAutomation, for window
// tests: every start makes a fresh Application, as starting PowerPoint again would.
#include "platform/fake/fakes.h"
#include "slidehost/model/application.h"

#include <memory>

namespace lx::slidehost {

// Installs the factory and a running instance; returns that instance.
inline std::shared_ptr<Application> useInProcessHost(fake::FakeAutomation& a) {
    a.factory = [] { return std::make_shared<Application>(); };
    auto app = std::make_shared<Application>();
    a.running = app;
    return app;
}

// The instance getActiveObject finds now (after a restart, the new one); null when none runs.
inline std::shared_ptr<Application> hostOf(const fake::FakeAutomation& a) {
    return std::dynamic_pointer_cast<Application>(a.running);
}

// The running instance quits: references to it fail and no instance is running any more.
inline void quitInProcessHost(fake::FakeAutomation& a) {
    if (auto app = hostOf(a)) app->quit();
    a.running.reset();
}

} // namespace lx::slidehost
