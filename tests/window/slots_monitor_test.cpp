/*
 * Tests the slot monitor that runs on each tick: it reads the names in the two slot labels, binds
 * the matching presentations in the host and updates totals, show type, current slide, toggle
 * caption, pictures and timers, or hides the slot panels. The tests drive ticks by hand through
 * SlotsWindow, change the fake host between ticks, and inject failures or side effects through the
 * spy's before and answer hooks. They pin down which failures are logged, which leave earlier
 * values in place, and when a tick ends early or does nothing at all.
 */
#include "slots_support.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace lx;
using namespace lx::test;

// With both name labels empty a tick hides both slot panels and the swap button even though they
// were shown beforehand, binds nothing and logs nothing.
TEST(SlotMonitor, BothNamesEmptyShowsNothing) {
    SlotsWindow w;
    w.open("A.pptx");
    w.form->control("Controls001")->show();
    w.form->control("SwapButton")->show();
    w.tick();
    EXPECT_FALSE(w.shown("Controls001"));
    EXPECT_FALSE(w.shown("Controls002"));
    EXPECT_FALSE(w.shown("SwapButton"));
    EXPECT_TRUE(w.form->PrimaryPresentation.isNull());
    EXPECT_TRUE(w.fp.log.lines.isEmpty());
}

// The lookup goes to the host, not the list: the panel is hidden before the host is asked for its
// count and shown again once the name is found, and a tick hides it again for a name the host
// lacks.
TEST(SlotMonitor, NameTheListDoesNotHoldYet) {
    SlotsWindow w;
    w.host->addPresentation("New.pptx", 4); // the watcher has not seen it yet
    w.form->control<QLabel>("Labelname002")->setText("New.pptx");
    w.form->control("Controls002")->show();
    std::vector<bool> seen;
    // Records the panel's visibility only at the first Count call of the tick.
    w.spy->before = [&](const QString&, CallKind, const QString& member, const QList<Variant>&) {
        if (member == "Count" && seen.empty()) seen.push_back(w.shown("Controls002"));
    };
    w.tick();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0]); // hidden first, shown again in the same tick
    EXPECT_TRUE(w.shown("Controls002"));
    EXPECT_EQ(w.text("LabelSlideTotalNum002"), "4");
    // A name PowerPoint does not know stays hidden.
    w.form->control<QLabel>("Labelname002")->setText("Gone.pptx");
    w.tick();
    EXPECT_FALSE(w.shown("Controls002"));
}

// A show started, advanced twice and then ended in the host is tracked tick by tick: position 3 of
// 5, toggle Stop and picture, thumbnail and timer on; after the exit the toggle reads Show, all
// are off and the current slide is a single space.
TEST(SlotMonitor, FollowsAShowStartedAndEndedInTheHost) {
    for (const SlotNames* slot : {&Primary, &Secondary}) {
        SCOPED_TRACE(slot->suffix);
        SlotsWindow w;
        const int a = w.open("A.pptx", 5);
        slot->primary ? w.makePrimary(0) : w.makeSecondary(0);
        w.tick();
        EXPECT_EQ(w.caption(slot->toggle), "Show");
        EXPECT_EQ(w.text(slot->current), " ");

        w.host->runShow(a);
        w.host->next(a);
        w.host->next(a);
        w.tick();
        EXPECT_EQ(w.caption(slot->toggle), "Stop");
        EXPECT_TRUE(w.shown(slot->picture));
        EXPECT_TRUE(w.shown(slot->thumbnail));
        EXPECT_TRUE(w.timer(slot->timer)->enabled());
        EXPECT_EQ(w.text(slot->current), "3");
        EXPECT_EQ(w.text(slot->total), "5");

        w.host->exitShow(a);
        w.tick();
        EXPECT_EQ(w.caption(slot->toggle), "Show");
        EXPECT_FALSE(w.shown(slot->picture));
        EXPECT_FALSE(w.shown(slot->thumbnail));
        EXPECT_FALSE(w.timer(slot->timer)->enabled());
        EXPECT_EQ(w.text(slot->current), " ");
        EXPECT_TRUE(w.fp.log.lines.isEmpty());
    }
}

// Maps the host's show type, before and after binding, to the label text and the chooser
// visibility: 1 and 3 give the fullscreen texts and show the chooser, 4 gives Window and hides it,
// and 0 or 2 give Unknown and leave the chooser as it was.
TEST(SlotMonitor, ShowTypeTable) {
    struct Case {
        int before, after;
        bool chooserBefore;
        const char* text;
        bool chooserAfter;
    } cases[] = {
        {1, 1, false, "Speaker (fullscreen)", true},
        {1, 3, false, "Kiosk (fullscreen)", true},
        {1, 4, true, "Window", false},
        {0, 0, true, "Unknown", true},
        {0, 0, false, "Unknown", false},
        {2, 2, true, "Unknown", true},
        {2, 2, false, "Unknown", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << "->" << c.after << " chooser " << c.chooserBefore);
        SlotsWindow w;
        w.open("A.pptx", 3, c.before);
        w.makePrimary(0);
        w.tick();
        w.form->control("MonitorListBox001")->setVisible(c.chooserBefore);
        w.form->control("ChooseMonitorLabel001")->setVisible(c.chooserBefore);
        // The new type is written through a Dispatch path on the first presentation, so only the
        // next tick can notice it.
        if (c.after != c.before) // the type changes in the host while bound
            Dispatch(w.host, "/Application")
                .object("Presentations", {1})
                .put("SlideShowSettings.ShowType", c.after);
        w.tick();
        EXPECT_EQ(w.text("LabelShowType001"), c.text);
        EXPECT_EQ(w.shown("MonitorListBox001"), c.chooserAfter);
        EXPECT_EQ(w.shown("ChooseMonitorLabel001"), c.chooserAfter);
    }
}

// Each case breaks one read and the rest of the update still runs: an unreadable count gives total
// 0, empty settings keep the earlier show type, an unreadable position sets Show and a space, and
// only a failing show-type read is logged, also keeping the earlier current slide.
TEST(SlotMonitor, PartialFailuresOfTheSlotUpdate) {
    struct Case {
        const char* what;
        std::function<std::optional<Variant>(const QString&, const QString&)> answer;
        const char* total;
        const char* showType;
        const char* toggle;
        const char* current;
        bool logged;
    } cases[] = {
        {"slide count unreadable",
         [](const QString& path, const QString& m) -> std::optional<Variant> {
             if (m == "Count" && path.endsWith("/Slides")) throw AutomationError("gone");
             return std::nullopt;
         },
         "0", "Speaker (fullscreen)", "Stop", "1", false},
        {"settings empty",
         [](const QString&, const QString& m) -> std::optional<Variant> {
             if (m == "SlideShowSettings") return Variant();
             return std::nullopt;
         },
         "5", "previous", "Stop", "1", false},
        {"position unreadable",
         [](const QString&, const QString& m) -> std::optional<Variant> {
             if (m == "CurrentShowPosition") throw AutomationError("no view");
             return std::nullopt;
         },
         "5", "Speaker (fullscreen)", "Show", " ", false},
        {"show type unreadable",
         [](const QString&, const QString& m) -> std::optional<Variant> {
             if (m == "ShowType") throw AutomationError("Type read failed");
             return std::nullopt;
         },
         "5", "previous", "Stop", "previous", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotsWindow w;
        const int a = w.open("A.pptx", 5);
        w.makePrimary(0);
        w.host->runShow(a);
        w.form->control<QLabel>("LabelShowType001")->setText("previous");
        w.form->control<QLabel>("LabelCurrentslide001")->setText("previous");
        w.form->control<QPushButton>("SlideToggle001")->setText("Stop");
        w.spy->answer = c.answer;
        w.tick();
        EXPECT_EQ(w.text("LabelSlideTotalNum001"), c.total);
        EXPECT_EQ(w.text("LabelShowType001"), c.showType);
        EXPECT_EQ(w.caption("SlideToggle001"), c.toggle);
        EXPECT_EQ(w.text("LabelCurrentslide001"), c.current);
        EXPECT_EQ(w.fp.log.lines, c.logged ? QStringList{"Error: Type read failed"} : QStringList{});
    }
}

// The count is read before the loop; a queued close of C during the loop makes a later lookup
// fail, which ends that tick with one log line of "Error: " plus a message. After a rebuild, the
// next tick logs nothing more and hides slot two and the swap button.
TEST(SlotMonitor, CountShrinkingInsideTheLoopEndsThatTick) {
    SlotsWindow w;
    w.open("A.pptx");
    w.open("B.pptx");
    const int c = w.open("C.pptx", 2);
    w.makePrimary(0);
    w.makeSecondary(2);
    w.tick();
    ASSERT_TRUE(w.shown("SwapButton"));
    // C is closed by an event dispatched inside the loop, after the count was read.
    w.spy->before = [&](const QString&, CallKind, const QString& member, const QList<Variant>& args) {
        if (member == "Presentations" && args.size() == 1 && args[0].toInt() == 1)
            QMetaObject::invokeMethod(
                w.form.get(), [&] { w.host->close(c); }, Qt::QueuedConnection);
    };
    w.tick();
    ASSERT_EQ(w.fp.log.lines.size(), 1);
    EXPECT_TRUE(w.fp.log.lines[0].startsWith("Error: ")) << w.fp.log.lines[0].toStdString();
    EXPECT_GT(w.fp.log.lines[0].size(), 7);
    w.spy->before = {};
    w.rebuildList();
    w.tick();
    EXPECT_EQ(w.fp.log.lines.size(), 1);
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_FALSE(w.shown("Controls002"));
    EXPECT_FALSE(w.shown("SwapButton"));
}

// After the host quits, the tick stops at its first probe and leaves everything as it was,
// silently; once the list is emptied a tick hides both panels and the swap button, yet the toggle
// keeps Stop.
TEST(SlotMonitor, HostQuitEndsTicksAtTheProbe) {
    SlotsWindow w;
    const int a = w.open("A.pptx");
    w.open("B.pptx");
    w.makePrimary(0);
    w.makeSecondary(1);
    w.host->runShow(a);
    w.tick();
    slidehost::quitInProcessHost(w.fp.automation);
    w.tick();
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_EQ(w.caption("SlideToggle001"), "Stop");
    EXPECT_TRUE(w.fp.log.lines.isEmpty());
    w.list()->clear(); // the watcher empties the list
    w.tick();
    EXPECT_FALSE(w.shown("Controls001"));
    EXPECT_FALSE(w.shown("Controls002"));
    EXPECT_FALSE(w.shown("SwapButton"));
    EXPECT_EQ(w.caption("SlideToggle001"), "Stop"); // no update runs for a closed presentation
    EXPECT_TRUE(w.fp.log.lines.isEmpty());
    EXPECT_TRUE(w.fp.dialogs.shown.empty());
}

// While ClosingFile is set a tick makes no host call and changes nothing, even with an empty list
// and a show running in the host.
TEST(SlotMonitor, NothingChangesWhileClosing) {
    SlotsWindow w;
    const int a = w.open("A.pptx");
    w.makePrimary(0);
    w.tick();
    w.host->runShow(a);
    w.list()->clear();
    w.form->ClosingFile = true;
    w.spy->calls.clear();
    w.tick();
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_EQ(w.caption("SlideToggle001"), "Show");
    EXPECT_TRUE(w.spy->calls.isEmpty());
}

// With two presentations of the same name, the one found last is bound, so the total reads 8, not
// 3.
TEST(SlotMonitor, TwoPresentationsOfTheSameNameBindTheLast) {
    SlotsWindow w;
    w.open("Same.pptx", 3);
    w.open("Same.pptx", 8);
    w.makePrimary(0);
    w.tick();
    EXPECT_EQ(w.text("LabelSlideTotalNum001"), "8");
}

// The monitor timer named primandsectimer runs every 100 ms, and enabling it is enough to bind an
// assigned slot within 5000 ms without a manual tick.
TEST(SlotMonitor, RunsOnItsTimer) {
    SlotsWindow w;
    auto* t = w.timer("primandsectimer");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->interval(), 100);
    w.open("A.pptx");
    w.makePrimary(0);
    t->setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.shown("Controls001"); }, 5000));
}
