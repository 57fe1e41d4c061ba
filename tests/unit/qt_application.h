#pragma once
// Queued calls, timers and socket notifiers deliver only with an application object; the unit test
// program has none of its own.
#include <QCoreApplication>

namespace lx::test {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "unit_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

} // namespace lx::test
