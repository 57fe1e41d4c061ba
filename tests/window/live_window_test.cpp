// The window stays with its user whatever the presentation program does: a program that answers
// late, or not at all, is marked as not responding and costs the window no more than one call's
// time until it answers again; long collections and odd numbers or names from it are bounded.
#include "app/widgets.h"
#include "platform/fake/fake_timed_host.h"
#include "powerpoint/powerpoint_link.h"
#include "slots_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;
using namespace lx::test;

namespace {

constexpr int kDeadlineMs = 200;

struct LiveWindow {
    FakePlatform fp;
    std::shared_ptr<slidehost::Application> app = slidehost::useInProcessHost(fp.automation);
    std::shared_ptr<fake::FakeTimedHost> host = install(fp, app);
    std::unique_ptr<Form1> form = makeForm(fp);

    static std::shared_ptr<fake::FakeTimedHost> install(FakePlatform& fp,
                                                        std::shared_ptr<slidehost::Application> app) {
        auto timed = std::make_shared<fake::FakeTimedHost>(app, kDeadlineMs, kDeadlineMs);
        fp.automation.running = timed;
        return timed;
    }
    LiveWindow() {
        for (const char* t : {"primandsectimer", "CheckPowerPointTimer"})
            form->findChild<IntervalTimer*>(QLatin1String(t))->setEnabled(false);
        eventLoop();
    }
    // A stretch of UI work, then the event loop, as the timers run them.
    void cycle() {
        form->link->CheckPowerPointTimerTimer();
        eventLoop();
    }
    void tick() {
        form->slots->primandsectimerTimer();
        eventLoop();
    }
    static void eventLoop() { QCoreApplication::processEvents(); }
    bool answersWithin(int ms) {
        return QTest::qWaitFor([&] { return host->answering(); }, ms);
    }
    QString status() const { return form->control<QLabel>("Label1")->text(); }
    QStringList entries() const {
        QStringList out;
        auto* list = form->control<QListWidget>("PPTListbox");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    bool shown(const char* name) const { return !form->control(name)->isHidden(); }
};

const QString Attached = QStringLiteral("PowerPoint 2016, 2019, 365");
const QString NotResponding = QStringLiteral("PowerPoint is not responding");

} // namespace

TEST(LiveWindow, ASlowOrStoppedProgramIsMarkedAndCostsOneCallUntilItAnswers) {
    struct Case {
        const char* what;
        int answerMs; // -1: stopped
    } cases[] = {{"answers after 3 s", 3000}, {"stopped", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LiveWindow w;
        w.app->addPresentation("a.pptx", 3);
        w.app->addPresentation("b.pptx", 3);
        w.cycle();
        ASSERT_EQ(w.status(), Attached);
        ASSERT_EQ(w.entries(), (QStringList{"a.pptx", "b.pptx"}));

        w.host->setAnswerMs(c.answerMs);
        w.cycle();
        EXPECT_EQ(w.status(), NotResponding);
        EXPECT_EQ(w.form->control<QLabel>("Label1")->palette().color(QPalette::WindowText),
                  QColor(0xFF, 0, 0));
        // Still attached: the band and the list stay as they were.
        EXPECT_TRUE(w.shown("Pptimage"));
        EXPECT_TRUE(w.shown("PPTListbox"));
        EXPECT_EQ(w.entries(), (QStringList{"a.pptx", "b.pptx"}));

        // From now on every call fails at once: no time is spent in the program.
        const qint64 blocked = w.host->blockedMs;
        const int refused = w.host->refused;
        for (int i = 0; i < 5; ++i) {
            w.cycle();
            w.tick();
        }
        EXPECT_EQ(w.host->blockedMs, blocked);
        EXPECT_GT(w.host->refused, refused);
        EXPECT_EQ(w.status(), NotResponding);
        EXPECT_FALSE(w.answersWithin(300));

        // Answering normally again: found by the probe alone, and the next cycle shows it.
        w.host->setAnswerMs(0);
        EXPECT_TRUE(w.answersWithin(1000));
        w.cycle();
        EXPECT_EQ(w.status(), Attached);
        EXPECT_EQ(w.form->control<QLabel>("Label17")->text(), "2 files open");
    }
}

TEST(LiveWindow, CallsJustUnderTheDeadlineDoNotStack) {
    LiveWindow w;
    w.app->addPresentation("a.pptx", 3);
    w.cycle();
    // Each answer takes two thirds of the deadline: one call fits the budget, the next is cut off.
    w.host->setAnswerMs(kDeadlineMs * 2 / 3);
    const int calls = w.host->calls;
    w.cycle();
    EXPECT_LE(w.host->calls - calls, 1);
    EXPECT_FALSE(w.host->answering());
    EXPECT_EQ(w.status(), NotResponding);
    // The probe answers within the deadline: the program counts as answering again.
    EXPECT_TRUE(w.answersWithin(1000));
}

TEST(LiveWindow, ANotRespondingProgramLeavesTheSlotsAsTheyAre) {
    LiveWindow w;
    w.app->addPresentation("a.pptx", 4);
    w.cycle();
    w.form->control<QListWidget>("PPTListbox")->setCurrentRow(0);
    w.form->slots->Makeprimary1Click();
    w.tick();
    ASSERT_TRUE(w.shown("Controls001"));
    w.host->stop();
    w.tick();
    w.tick();
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_EQ(w.form->control<QLabel>("LabelSlideTotalNum001")->text(), "4");
    // Buttons and hotkeys fail at once meanwhile.
    const qint64 blocked = w.host->blockedMs;
    w.form->slots->SRColorButton2Click();
    w.form->slots->NextSlide();
    EXPECT_EQ(w.host->blockedMs, blocked);
    w.host->setAnswerMs(0);
    EXPECT_TRUE(w.answersWithin(1000));
}

// Many presentations: the watcher and the monitor walk them a bounded stretch per tick and go on
// where they stopped, so the list fills and the slot binds over a few ticks.
TEST(LiveWindow, ALongCollectionIsWalkedOverSeveralTicks) {
    LiveWindow w;
    constexpr int kMany = 400;
    QStringList names;
    for (int i = 1; i <= kMany; ++i) {
        names << QStringLiteral("P%1.pptx").arg(i);
        w.app->addPresentation(names.last(), 2);
    }
    w.host->setAnswerMs(1); // each call a millisecond at least
    int cycles = 0;
    int mostCalls = 0;
    while (w.entries() != names && cycles < 200) {
        const int before = w.host->calls;
        w.cycle();
        mostCalls = std::max(mostCalls, w.host->calls - before);
        ++cycles;
    }
    EXPECT_EQ(w.entries(), names);
    EXPECT_GT(cycles, 1);
    EXPECT_LT(mostCalls, 2 * kMany); // never the whole walk in one go
    EXPECT_TRUE(w.host->answering());

    w.form->control<QListWidget>("PPTListbox")->setCurrentRow(kMany - 1);
    w.form->slots->Makeprimary1Click();
    int ticks = 0;
    while (!w.shown("Controls001") && ticks < 200) {
        w.tick();
        ++ticks;
    }
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(w.form->control<QLabel>("LabelSlideTotalNum001")->text(), "2");
}

TEST(LiveWindow, CountsOutOfRangeAreFailedCalls) {
    struct Case {
        int count;
        const char* slides; // what the slot shows for a slide count of `count`
    } cases[] = {{100000, "0"}, {2147483647, "0"}, {-1, "0"}, {10001, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        SlotsWindow w;
        w.open("a.pptx", 3);
        w.makePrimary(0);
        w.tick();
        ASSERT_EQ(w.text("LabelSlideTotalNum001"), "3");
        // The watcher attaches (and subscribes) once, then finds the program behind the spy.
        w.form->link->CheckPowerPointTimerTimer();
        w.fp.automation.running = w.spy;
        // Answers made in place: a Variant moved into the optional trips GCC's maybe-uninitialized.
        w.spy->answer = [&](const QString&, const QString& member) -> std::optional<Variant> {
            if (member == "Count") return std::optional<Variant>(std::in_place, c.count);
            return std::nullopt;
        };
        w.fp.log.lines.clear();
        w.form->link->CheckPowerPointTimerTimer();
        EXPECT_EQ(w.list()->count(), 1);
        EXPECT_FALSE(w.shown("Label17"));
        ASSERT_FALSE(w.fp.log.lines.isEmpty());
        EXPECT_TRUE(w.fp.log.lines.last().startsWith("Error: Count out of range"))
            << w.fp.log.lines.last().toStdString();
        // The monitor: the presentations' count fails the loop; a slide count falls back to 0.
        w.fp.log.lines.clear();
        w.tick();
        ASSERT_FALSE(w.fp.log.lines.isEmpty());
        EXPECT_TRUE(w.fp.log.lines.last().startsWith("Error: Count out of range"));
        w.spy->answer = [&](const QString& path, const QString& member) -> std::optional<Variant> {
            if (member == "Count" && path.contains("Slides"))
                return std::optional<Variant>(std::in_place, c.count);
            return std::nullopt;
        };
        w.tick();
        EXPECT_EQ(w.text("LabelSlideTotalNum001"), c.slides);
    }
}

// Names are drawn with visible escapes, but the slot still finds its presentation by the real name.
TEST(LiveWindow, OddNamesKeepTheirIdentity) {
    const QString names[] = {QStringLiteral("\u202Eexe.pptx"), QStringLiteral("line\nbreak.pptx"),
                             QStringLiteral("tab\there\u2066.pptx")};
    for (const QString& name : names) {
        SlotsWindow w;
        w.open(name, 6);
        EXPECT_EQ(w.list()->item(0)->text(), name);
        w.makePrimary(0);
        w.tick();
        EXPECT_EQ(w.text("Labelname001"), name);
        EXPECT_TRUE(w.shown("Controls001"));
        EXPECT_EQ(w.text("LabelSlideTotalNum001"), "6");
        EXPECT_TRUE(qobject_cast<NameLabel*>(w.form->control("Labelname001")));
    }
}
