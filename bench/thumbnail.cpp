// One thumbnail tick for a 1920x1080 monitor on a real X server (capture + both scalings), and the
// CPU that two capturing slots use over ten seconds of 60 ms ticks. Run under an X server with two
// 1920x1080 monitors (bench/thumbnail.py starts one).
#include "app/form1.h"
#include "capture/form2.h"
#include "capture/thumbnails.h"
#include "platform/fake/fakes.h"
#include "platform/x11/x11_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Returns milliseconds of CPU time on the given clock. By default that is the whole process; the
// tick timings pass CLOCK_THREAD_CPUTIME_ID to count only the calling thread.
double cpuMs(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Takes the samples by value, so sorting leaves the caller's copy as it was. The index is p times
// the count, rounded down and capped at the last element: 300 samples give index 150 for the
// median and 270 for p90. Every vector passed here holds at least ten samples.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A non-numeric or small argument becomes 10 ticks, since atoi yields 0 for non-numeric text.
    const int ticks = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    lx::X11Screen screen;
    lx::fake::FakeServices fakes;
    lx::Platform platform = fakes.with({.screen = &screen});
    fakes.windows.wins.push_back(
        {1, QStringLiteral("screenClass"), QString(), {}, {}}); // a show runs somewhere
    lx::Form1 form(platform);
    form.form2 = new lx::Form2(&form);
    lx::Thumbnails& t = *form.thumbnails;
    // Selects the first monitor in list 001 and the second in list 002, so the two slots capture
    // different monitors. A list with fewer than two entries ends the run with exit code 2.
    for (const char* suffix : {"001", "002"}) {
        auto* list = form.control<QListWidget>(QByteArray("MonitorListBox").append(suffix).constData());
        if (list->count() < 2) {
            std::fprintf(stderr, "needs two monitors, found %d\n", int(list->count()));
            return 2;
        }
        list->item(QByteArray(suffix) == "001" ? 0 : 1)->setSelected(true);
    }
    form.control<QCheckBox>("CheckBox1")->setChecked(true);
    form.control<QCheckBox>("CheckBox2")->setChecked(true);

    // The first monitor is also captured and scaled directly below, to split a tick's time into
    // its parts.
    const QRect monitor = screen.monitors()[0];
    std::vector<double> tick, tickCpu, grab, small, big;
    // Five extra iterations run and are dropped, so each vector ends with exactly `ticks` samples.
    for (int i = 0; i < ticks + 5; ++i) {
        QElapsedTimer e;
        // The thread CPU clock counts only this thread's own work in the tick; set against the
        // wall time, it shows how long the tick spent waiting.
        const double c = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        e.start();
        t.ScreenShotTimer001Timer();
        const double ms = double(e.nsecsElapsed()) / 1e6;
        const double msCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - c;
        e.restart();
        // Each part restarts the same timer. The two scalings use the sizes of the small thumbnail
        // and of the 710 x 400 enlarged view.
        const QImage shot = screen.capture(monitor);
        const double g = double(e.nsecsElapsed()) / 1e6;
        e.restart();
        (void)shot.scaled(356, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const double s = double(e.nsecsElapsed()) / 1e6;
        e.restart();
        (void)shot.scaled(710, 400, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const double b = double(e.nsecsElapsed()) / 1e6;
        if (i < 5) continue; // warming up
        tick.push_back(ms);
        tickCpu.push_back(msCpu);
        grab.push_back(g);
        small.push_back(s);
        big.push_back(b);
    }
    std::printf("monitor %dx%d, %d ticks, ms       median      p90\n", monitor.width(), monitor.height(),
                ticks);
    std::printf("%-32s %8.2f %8.2f\n", "whole tick", percentile(tick, 0.5), percentile(tick, 0.9));
    std::printf("%-32s %8.2f %8.2f\n", "  its CPU in this process", percentile(tickCpu, 0.5),
                percentile(tickCpu, 0.9));
    std::printf("%-32s %8.2f %8.2f\n", "  capture (MIT-SHM)", percentile(grab, 0.5), percentile(grab, 0.9));
    std::printf("%-32s %8.2f %8.2f\n", "  thumbnail scaling 356x200", percentile(small, 0.5),
                percentile(small, 0.9));
    std::printf("%-32s %8.2f %8.2f\n", "  enlarged view scaling 710x400", percentile(big, 0.5),
                percentile(big, 0.9));
    // The exit code follows this median alone: 0 when met, 1 when missed.
    const bool met = percentile(tick, 0.5) <= 3.0;
    std::printf("goal: at most 3 ms per tick - %s\n", met ? "met" : "MISSED");

    // Both slots capturing on their 60 ms timers for ten seconds.
    QTimer one, two;
    // Counts of ticks run and their summed thread CPU, shared by both timers through the lambda.
    int ran = 0;
    double inTicks = 0;
    auto timed = [&](void (lx::Thumbnails::*tick)()) {
        const double c = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        (t.*tick)();
        inTicks += cpuMs(CLOCK_THREAD_CPUTIME_ID) - c;
        ++ran;
    };
    QObject::connect(&one, &QTimer::timeout, [&] { timed(&lx::Thumbnails::ScreenShotTimer001Timer); });
    QObject::connect(&two, &QTimer::timeout, [&] { timed(&lx::Thumbnails::ScreenShotTimer002Timer); });
    one.start(60);
    two.start(60);
    // Process CPU over all threads, so it also covers whatever else the window runs during the
    // loop.
    const double c0 = cpuMs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    // The loop runs both 60 ms timers until this quits it after 10 s, so `ran` comes to about 2 x
    // 10000 / 60, some 333 ticks. For example, 500 ms spent in the ticks over 10000 ms prints 5.0
    // %.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = cpuMs() - c0;
    std::printf("two slots for %.1f s: %d ticks, %.0f ms CPU in the ticks = %.1f %% of one core "
                "(the whole process with the other timers of the window: %.1f %%)\n",
                double(wall.elapsed()) / 1e3, ran, inTicks, 100.0 * inTicks / double(wall.elapsed()),
                100.0 * cpu / double(wall.elapsed()));
    return met ? 0 : 1;
}
