// One automation round trip (Presentations.Count) against a bare D-Bus round trip through the bus
// (Peer.Ping to the same program). Needs a session bus; starts the presentation program when none
// runs and stops it again afterwards. Prints medians in microseconds and the ratios.
#include "platform/dbus/automation_wire.h"
#include "platform/dbus/dbus_automation.h"
#include "platform/dbus/dbus_host.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusServer>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Number of timed samples taken by each measure() call; with 3000 samples the median is element
// 1500 of the sorted list and the p90 is element 2700.
constexpr int kRounds = 3000;

struct Stats {
    double median, p90;
};

// Runs fn 200 times untimed so connections and caches are warm, then times each of kRounds calls
// separately and sorts them. The median is taken at size/2 and the p90 at size*9/10.
Stats measure(const std::function<void()>& fn) {
    for (int i = 0; i < 200; ++i)
        fn();
    std::vector<double> us;
    us.reserve(kRounds);
    QElapsedTimer t;
    for (int i = 0; i < kRounds; ++i) {
        t.start();
        fn();
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[us.size() * 9 / 10]};
}

void report(const char* what, Stats s) {
    std::printf("%-58s median %7.1f us   p90 %7.1f us\n", what, s.median, s.p90);
}

// Blocks for at most 1000 ms. An error reply or a timeout throws, which ends the whole run through
// main's catch. An empty dest is used on the peer connection, where no bus daemon routes by name.
void ping(const QDBusConnection& bus, const QString& dest) {
    const QDBusMessage m = QDBusMessage::createMethodCall(
        dest, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    if (bus.call(m, QDBus::Block, 1000).type() != QDBusMessage::ReplyMessage)
        throw lx::AutomationError("ping failed");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString progId = QStringLiteral("PowerPoint.Application");
    lx::DBusAutomation automation;
    bool started = false;
    try {
        lx::Dispatch ppt;
        // Attaches to a running program first. Only when that fails is one created, and started
        // records that this run must quit it again.
        try {
            ppt = automation.getActiveObject(progId);
        } catch (const lx::AutomationError&) {
            ppt = automation.createObject(progId);
            started = true;
        }
        auto host = std::dynamic_pointer_cast<lx::DBusHost>(ppt.host());
        // The Ping goes to the same bus and the same owner that answer the automation calls, so
        // the two timings differ only in what the program does per call.
        const QDBusConnection bus = host->bus();
        const QString owner = host->instanceId();
        const lx::Dispatch presentations = ppt.object(QStringLiteral("Presentations"));
        std::printf("host %s, direct socket: %s, %d rounds each\n", qPrintable(owner),
                    host->direct() ? "yes" : "no", kRounds);

        const Stats bare = measure([&] { ping(bus, owner); });
        const Stats one = measure([&] { presentations.get(QStringLiteral("Count")); });
        // The dotted member resolves Presentations and then Count, so each round costs two calls.
        const Stats chain = measure([&] { ppt.get(QStringLiteral("Presentations.Count")); });
        // A second host on the same bus and owner with the BusOnly route forces calls through the
        // daemon. It is compared with `one`, whose route depends on host->direct().
        auto viaBus = std::make_shared<lx::DBusHost>(bus, owner, lx::DBusHost::Route::BusOnly);
        // Reuses presentations.path() so this Dispatch names the same object through the other
        // host.
        const lx::Dispatch busPresentations(viaBus, presentations.path());
        const Stats onBus = measure([&] { busPresentations.get(QStringLiteral("Count")); });

        // QtDBus without the daemon: a peer-to-peer Ping in this process, for comparison.
        QDBusServer server(QStringLiteral("unix:tmpdir=/tmp"));
        QDBusConnection peer = QDBusConnection::connectToPeer(server.address(), QStringLiteral("bench-peer"));
        Stats p2p{0, 0};
        // p2p stays {0, 0} and is neither measured nor reported when the peer connection fails.
        if (peer.isConnected()) p2p = measure([&] { ping(peer, QString()); });

        report("bare bus round trip (Peer.Ping via the bus daemon)", bare);
        report("automation round trip (Presentations.Count, direct)", one);
        report("automation chain Presentations then Count (2 calls)", chain);
        report("automation round trip through the bus daemon", onBus);
        if (peer.isConnected()) report("QtDBus peer-to-peer Ping (no daemon, in-process)", p2p);
        // A ratio above 1 means an automation call costs more than a bare Ping; for example,
        // medians of 90 us and 60 us print 1.50.
        std::printf("ratio automation/bare bus: %.2f\n", one.median / bare.median);
        std::printf("ratio automation via bus/bare bus: %.2f\n", onBus.median / bare.median);
    } catch (const lx::AutomationError& e) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(e.message()));
        return 1;
    }
    // Quits only a program this run created. A failing Quit is ignored, so the exit status stays
    // 0.
    if (started) {
        // The program this run started goes again.
        try {
            automation.getActiveObject(progId).call(QStringLiteral("Quit"));
        } catch (const lx::AutomationError&) {
        }
    }
    return 0;
}
