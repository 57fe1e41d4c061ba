// One tick of the slot monitor with both slots bound to running shows, with 5 and then 20 open
// presentations, against the presentation program over the bus; compared with one bare automation
// round trip. Needs a session bus and a display; starts the presentation program when none runs
// and stops it again afterwards. Prints medians in microseconds. LX_PRESENTATION_PROGRAM=impress
// measures LibreOffice Impress through its bridge (bench/impress.py runs it so): 5 presentations
// only, opened in the office beforehand; one show runs (Impress runs one at a time), full screen;
// and one call through to Impress (Slides.Count: one UNO call in the bridge).
#include "app/form1.h"
#include "platform/dbus/automation_wire.h"
#include "platform/dbus/dbus_automation.h"
#include "platform/fake/fakes.h"
#include "platform/interval_timer.h"
#include "platform/presentation_program.h"
#include "slots/slots.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 400;

struct Stats {
    double median, p90;
};

// Each round is one stretch of UI work, as a timer tick is: events are dispatched between rounds
// (untimed), so the calls of many rounds do not share one stretch's time budget.
Stats measure(const std::function<void()>& fn, int rounds) {
    for (int i = 0; i < rounds / 10; ++i) {
        fn();
        QCoreApplication::processEvents();
    }
    std::vector<double> us;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        t.start();
        fn();
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
        QCoreApplication::processEvents();
    }
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[us.size() * 9 / 10]};
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString progId = QStringLiteral("PowerPoint.Application");
    const lx::PresentationProgram program =
        lx::presentationProgramOrDefault(qEnvironmentVariable("LX_PRESENTATION_PROGRAM"));
    const bool impress = program == lx::PresentationProgram::Impress;
    lx::DBusAutomation automation(program);
    lx::fake::FakeServices fakes;
    QTemporaryDir home;
    fakes.paths.documents = home.path() + QStringLiteral("/Documents");
    lx::Platform platform = fakes.with({.automation = &automation});

    bool started = false;
    std::vector<lx::Dispatch> opened;
    int status = 0;
    try {
        try {
            automation.getActiveObject(progId);
        } catch (const lx::AutomationError&) {
            automation.createObject(progId);
            started = true;
        }
        // A bridge answers once its office does.
        for (int i = 0; i < 600; ++i) {
            try {
                automation.getActiveObject(progId).get(QStringLiteral("Version"));
                break;
            } catch (const lx::AutomationError&) {
                QThread::msleep(100);
            }
        }
        lx::Form1 form(platform);
        // Ticks only when measured; the watcher stays out of it.
        for (const char* t : {"primandsectimer", "CheckPowerPointTimer"})
            if (auto* timer = form.findChild<lx::IntervalTimer*>(QLatin1String(t))) timer->setEnabled(false);
        const lx::Dispatch ppt = form.PowerPointApp;
        if (ppt.isNull()) throw lx::AutomationError("not attached");
        const lx::Dispatch presentations = ppt.object(QStringLiteral("Presentations"));

        const QString sample = QString::fromLocal8Bit(qgetenv("LX_SOURCE")) +
                               (impress ? QStringLiteral("/tests/fixtures/lo74-plain-3-slides.pptx")
                                        : QStringLiteral("/samples/speaker-3-slides.pptx"));
        auto openUpTo = [&](int n) {
            while (presentations.get(QStringLiteral("Count")).toInt() < n) {
                const QString path =
                    home.path() + QStringLiteral("/deck-%1.pptx").arg(opened.size() + 1, 2, 10, QChar(u'0'));
                if (!QFile::copy(sample, path)) throw lx::AutomationError("cannot copy " + sample);
                presentations.call(QStringLiteral("Open"), {path});
                // By name: Impress lists the newest first, slidehost last.
                opened.push_back(presentations.object(QStringLiteral("Item"), {QFileInfo(path).fileName()}));
                QCoreApplication::processEvents();
            }
            auto* list = form.control<QListWidget>("PPTListbox");
            list->clear();
            for (int i = 1; i <= n; ++i)
                list->addItem(
                    presentations.object(QStringLiteral("Item"), {i}).get(QStringLiteral("Name")).toString());
        };

        // Presentations already open count (bench/impress.py opens Impress's through the office:
        // loading one there can take longer than a call may).
        openUpTo(5);
        const lx::Dispatch bound[] = {presentations.object(QStringLiteral("Item"), {1}),
                                      presentations.object(QStringLiteral("Item"), {2})};
        form.control<QLabel>("Labelname001")->setText(bound[0].get(QStringLiteral("Name")).toString());
        form.control<QLabel>("Labelname002")->setText(bound[1].get(QStringLiteral("Name")).toString());
        bound[0].call(QStringLiteral("SlideShowSettings.Run"));
        // Impress starts the show of a deck it has just opened a moment later.
        for (QDeadlineTimer until(5000); !until.hasExpired(); QThread::msleep(50)) {
            QCoreApplication::processEvents();
            try {
                bound[0].get(QStringLiteral("SlideShowWindow"));
                break;
            } catch (const lx::AutomationError&) {
            }
        }
        // Impress runs one show at a time: there the second slot is bound without a show.
        if (!impress) bound[1].call(QStringLiteral("SlideShowSettings.Run"));

        const Stats bare = measure([&] { presentations.get(QStringLiteral("Count")); }, 3000);
        std::printf("automation round trip (Presentations.Count)      median %7.1f us   p90 %7.1f us\n",
                    bare.median, bare.p90);
        if (impress) {
            const lx::Dispatch first = presentations.object(QStringLiteral("Item"), {1});
            const Stats through = measure([&] { first.get(QStringLiteral("Slides.Count")); }, 3000);
            std::printf("automation call through to Impress (Slides.Count) median %7.1f us   p90 %7.1f us"
                        "   (goal <= 300 us)\n",
                        through.median, through.p90);
        }
        for (int n : impress ? std::vector<int>{5} : std::vector<int>{5, 20}) {
            openUpTo(n);
            form.slots->primandsectimerTimer();
            if (form.control("Controls001")->isHidden() || form.control("Controls002")->isHidden() ||
                !fakes.log.lines.isEmpty())
                throw lx::AutomationError("the slots did not bind");
            const Stats tick = measure([&] { form.slots->primandsectimerTimer(); }, kRounds);
            // The same automation calls without the window, and the event dispatches of a tick alone.
            const Stats calls = measure(
                [&] {
                    ppt.get(QStringLiteral("Presentations.Count"));
                    const int count = ppt.get(QStringLiteral("Presentations.Count")).toInt();
                    for (int i = 1; i <= count; ++i) {
                        const lx::Dispatch p = ppt.object(QStringLiteral("Presentations"), {i});
                        p.get(QStringLiteral("Name"));
                        p.get(QStringLiteral("Name"));
                        if (i > 2) continue;
                        p.get(QStringLiteral("Slides.Count"));
                        p.object(QStringLiteral("SlideShowSettings")).get(QStringLiteral("ShowType"));
                        try { // as the tick, which takes a failure here for a slot without a show
                            p.get(QStringLiteral("SlideShowWindow.View.Slide.SlideNumber"));
                            p.get(QStringLiteral("SlideShowWindow.View.CurrentShowPosition"));
                        } catch (const lx::AutomationError&) {
                        }
                    }
                },
                kRounds);
            const Stats dispatch = measure(
                [&] {
                    for (int i = 0; i < n + 1; ++i)
                        QCoreApplication::processEvents();
                },
                kRounds);
            std::printf("monitor tick, 2 bound slots, %2d presentations     median %7.1f us   p90 %7.1f us"
                        "   (%.0f round trips; goal %s)\n",
                        n, tick.median, tick.p90, tick.median / bare.median,
                        n == 5 && !impress ? "<= 2 ms" : "<= 5 ms");
            std::printf("  its automation calls alone                     median %7.1f us   p90 %7.1f us\n",
                        calls.median, calls.p90);
            std::printf("  its %2d event dispatches alone                  median %7.1f us   p90 %7.1f us\n",
                        n + 1, dispatch.median, dispatch.p90);
        }
    } catch (const lx::AutomationError& e) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(e.message()));
        status = 1;
    }
    if (started) {
        try {
            automation.getActiveObject(progId).call(QStringLiteral("Quit"));
        } catch (const lx::AutomationError&) {
        }
    } else {
        for (const lx::Dispatch& p : opened) {
            try {
                p.call(QStringLiteral("Close"));
            } catch (const lx::AutomationError&) {
            }
        }
    }
    return status;
}
