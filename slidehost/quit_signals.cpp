/*
 * Turns SIGTERM and SIGINT into a normal exit of the Qt event loop: the handler writes one byte
 * into a socket pair, and a socket notifier on the other end, run by the event loop, reads it and
 * calls QCoreApplication::exit(0).
 */
#include "slidehost/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace lx::slidehost {

namespace {
int wakeFds[2] = {-1, -1};

void onSignal(int) {
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(wakeFds[0], &b, 1); // the only safe thing to do here
}
} // namespace

void quitOnTerminationSignals() {
    // If the pair cannot be made, no handler is installed and both signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeFds) != 0) return;
    auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char b;
        [[maybe_unused]] const auto n = ::read(wakeFds[1], &b, 1);
        QCoreApplication::exit(0); // quit() would ask the windows first, and they refuse
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls the signal interrupts resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace lx::slidehost
