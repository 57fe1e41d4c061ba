/*
 * Tests slide stepping, show toggling and the event indicator pictures of the Slots handlers
 * against the in-process presentation model. Each case builds its own SlotsWindow, whose spy
 * transport records every member name the window asks for and can make a chosen call fail.
 * Presentations are opened and shows started directly on the model, so only the handler under test
 * goes through the spy. Most cases end by checking that the log and the dialogs stayed empty, so
 * failed or stale calls are expected to pass without a trace.
 */
#include "slots_support.h"

#include "powerpoint/powerpoint_application.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace lx;
using namespace lx::test;

namespace {
// The members the program asked for, in order, that belong to stepping and running.
QStringList steps(const QStringList& calls) {
    // Keeps only the four stepping and running members, in call order and with duplicates, so that
    // queries in between do not affect the expected lists. For example, {"SlideShowWindows",
    // "Next", "Visible"} gives {"Next", "Visible"}.
    QStringList out;
    for (const QString& c : calls)
        if (c == "Next" || c == "Previous" || c == "Visible" || c == "Run") out << c;
    return out;
}
} // namespace

// Covers the active-presentation handlers: a step only when a show runs, then Visible and Run,
// with runningAfter checked on the first presentation.
TEST(SlideNavigation, ActivePresentationStepsThenShowsAndRuns) {
    struct Case {
        const char* what;
        bool open, running;
        const char* busyMember; // fails as a busy program answers
        bool next;
        QStringList calls;
        bool runningAfter;
    } cases[] = {
        {"nothing open", false, false, nullptr, true, {"Visible"}, false},
        {"no show", true, false, nullptr, true, {"Visible", "Run"}, true},
        {"show running", true, true, nullptr, true, {"Next", "Visible", "Run"}, true},
        {"show running, back", true, true, nullptr, false, {"Previous", "Visible", "Run"}, true},
        {"Visible fails", true, true, "Visible", true, {"Next", "Visible"}, true},
    };
    // Each case gets a fresh window, so a show started in one case cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotsWindow w;
        if (c.open) {
            const int a = w.open("A.pptx");
            if (c.running) w.host->runShow(a);
        }
        // The hook captures the case by reference and throws for the named member only, which
        // makes that single call fail while all others reach the model.
        w.spy->before = [&](const QString&, CallKind, const QString& member, const QList<Variant>&) {
            if (c.busyMember && member == c.busyMember) throw AutomationError("busy");
        };
        // Drops whatever setup recorded, so that only the calls made by the one handler below are
        // compared.
        w.spy->calls.clear();
        c.next ? w.s.NextSlide() : w.s.PreviousSlide();
        // In the "Visible fails" case the list stops at Visible: Run is not asked after a failed
        // call, and the show stays running.
        EXPECT_EQ(steps(w.spy->calls), c.calls);
        if (c.open) {
            EXPECT_EQ(w.host->presentations()[0].showRunning, c.runningAfter);
        } else {
            EXPECT_TRUE(w.host->visible()); // shown although nothing could step
        }
        // A busy host is neither logged nor reported in a dialog.
        EXPECT_TRUE(w.fp.log.lines.isEmpty());
        EXPECT_TRUE(w.fp.dialogs.shown.empty());
    }
}

// Runs the same sequence on both slots, checking that the arrows step only the presentation bound
// to the slot.
TEST(SlideNavigation, SlotArrowsStepTheBoundShowOnly) {
    for (const SlotNames* slot : {&Primary, &Secondary}) {
        SCOPED_TRACE(slot->suffix);
        SlotsWindow w;
        const int a = w.open("A.pptx", 5);
        const int other = w.open("B.pptx", 5);
        auto click = [&](const char* b) { w.form->control<QPushButton>(b)->click(); };

        // Before the first binding the reference is empty.
        click(slot->next);
        click(slot->previous);

        // Binds list row 0, which is A.pptx, to the slot under test.
        slot->primary ? w.makePrimary(0) : w.makeSecondary(0);
        // Runs the monitor handler once by hand, because the constructor disabled its timer.
        w.tick();
        click(slot->next); // no show runs
        EXPECT_FALSE(w.view(a)->showRunning);

        w.host->runShow(a);
        w.host->runShow(other);
        // Both shows start on slide 1, so two steps give 1 → 2 → 3, one step back gives 2, and B
        // staying on 1 proves that only the bound show moved.
        click(slot->next);
        click(slot->next);
        EXPECT_EQ(w.view(a)->slide, 3);
        click(slot->previous);
        EXPECT_EQ(w.view(a)->slide, 2);
        EXPECT_EQ(w.view(other)->slide, 1);
        EXPECT_EQ(w.caption(slot->toggle), "Show"); // only the monitor corrects it
        w.tick();
        // The current-slide label is updated only by the tick, and it now reads the stepped
        // position.
        EXPECT_EQ(w.text(slot->current), "2");

        // A deactivated slot keeps its reference and still steps (the slot hotkeys).
        w.form->control<QPushButton>(slot->deactivate)->click();
        w.host->runShow(a);
        click(slot->next);
        EXPECT_EQ(w.view(a)->slide, 2);

        // Stale: the presentation is gone.
        w.host->close(a);
        // With A closed the reference is stale, and neither arrow may log or open a dialog.
        click(slot->next);
        click(slot->previous);
        EXPECT_TRUE(w.fp.log.lines.isEmpty());
        EXPECT_TRUE(w.fp.dialogs.shown.empty());
    }
}

// Checks that the toggle caption and the slot's screenshot timer follow the show's state, and that
// clicks before binding or on a stale reference change nothing.
TEST(SlideNavigation, ShowToggleStartsAndEndsTheShow) {
    for (const SlotNames* slot : {&Primary, &Secondary}) {
        SCOPED_TRACE(slot->suffix);
        SlotsWindow w;
        const int a = w.open("A.pptx", 5);
        auto* toggle = w.form->control<QPushButton>(slot->toggle);
        EXPECT_EQ(toggle->text(), "Show");
        toggle->click(); // before the first binding
        EXPECT_EQ(toggle->text(), "Show");
        // The screenshot timer stays off while nothing is bound.
        EXPECT_FALSE(w.timer(slot->timer)->enabled());

        slot->primary ? w.makePrimary(0) : w.makeSecondary(0);
        w.tick();
        // One click starts the show, sets the caption to "Stop" and enables the timer; the next
        // click reverses all three.
        toggle->click();
        EXPECT_TRUE(w.view(a)->showRunning);
        EXPECT_EQ(toggle->text(), "Stop");
        EXPECT_TRUE(w.timer(slot->timer)->enabled());
        toggle->click();
        EXPECT_FALSE(w.view(a)->showRunning);
        EXPECT_EQ(toggle->text(), "Show");
        EXPECT_FALSE(w.timer(slot->timer)->enabled());

        // Started in the host a moment ago: Run is asked all the same; the running show keeps its place.
        w.host->runShow(a);
        w.host->next(a);
        toggle->click();
        EXPECT_EQ(w.view(a)->slide, 2);
        EXPECT_EQ(toggle->text(), "Stop");

        // Stale reference: caption and timer stay.
        w.host->close(a);
        toggle->click();
        EXPECT_EQ(toggle->text(), "Stop");
        EXPECT_TRUE(w.timer(slot->timer)->enabled());
        EXPECT_TRUE(w.fp.log.lines.isEmpty());
        EXPECT_TRUE(w.fp.dialogs.shown.empty());
    }
}

// Checks the bottom strip's buttons: their captions, tooltips and geometry inside the parent
// panel, and which panel holds them.
TEST(SlideNavigation, ControlsOfTheBottomStrip) {
    SlotsWindow w;
    struct Case {
        const char *name, *caption, *hint;
        QRect at;
    } cases[] = {
        {"SRColorButton11", "Deactivate", "Deactivate the primary presentation", {3, 3, 55, 20}},
        {"SRColorButton7", "<", "Previous slide", {187, 3, 71, 20}},
        {"SlideToggle001", "Show", "Slide show on/off", {261, 3, 71, 20}},
        {"SRColorButton2", ">", "Next slide", {335, 3, 71, 20}},
        {"SRColorButton8", "Deactivate", "Deactivate the secondary presentation", {3, 3, 71, 20}},
        {"SRColorButton9", "<", "Previous slide", {187, 3, 71, 20}},
        {"SlideToggle002", "Show", "Slide show on/off", {261, 3, 71, 20}},
        {"SRColorButton10", ">", "Next slide", {335, 3, 71, 20}},
    };
    for (const Case& c : cases) {
        auto* b = w.form->control<QPushButton>(c.name);
        EXPECT_EQ(b->text(), c.caption) << c.name;
        EXPECT_EQ(b->toolTip(), c.hint) << c.name;
        EXPECT_EQ(b->geometry(), c.at) << c.name;
        EXPECT_FALSE(b->autoRepeat());
        // The first four table rows are the primary slot's controls and belong to ControlPanel001;
        // the rest belong to ControlPanel002.
        const bool primary =
            std::string(c.name) == "SRColorButton11" || std::string(c.name) == "SRColorButton7" ||
            std::string(c.name) == "SlideToggle001" || std::string(c.name) == "SRColorButton2";
        EXPECT_EQ(b->parentWidget()->objectName(), primary ? "ControlPanel001" : "ControlPanel002");
    }
    // ControlPanel001 is 541 by 26 pixels at (3, 329); ControlPanel002 sits inside Controls002.
    EXPECT_EQ(w.form->control("ControlPanel001")->geometry(), QRect(3, 329, 541, 26));
    EXPECT_EQ(w.form->control("ControlPanel002")->parentWidget()->objectName(), "Controls002");
    EXPECT_EQ(w.text("Label23"), "Number of slides:");
    EXPECT_EQ(w.text("Label26"), "ShowType:");
    EXPECT_EQ(w.text("Label27"), "Current slide:");
    EXPECT_EQ(w.form->control("LabelSlideTotalNum002")->geometry(), QRect(124, 32, 135, 16));
    EXPECT_EQ(w.form->control("LabelCurrentslide001")->geometry(), QRect(124, 76, 119, 16));
}

// Each event lights its picture, keeps the other picture dark and starts the matching disabler
// timer at 200 ms; the timer's interval is 0 when idle.
TEST(EventIndicators, LitFor200msAndNotProlonged) {
    struct Case {
        const char *picture, *timer, *dark;
        void (Slots::*event)();
    } cases[] = {
        {"DaClick", "DaclickDisabler", "Builder", &Slots::PowerPointApplication1SlideShowNextSlide},
        {"Builder", "BuilderDisabler", "DaClick", &Slots::PowerPointApplication1SlideShowNextBuild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        SlotsWindow w;
        auto* t = w.timer(c.timer);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->interval(), 0);
        EXPECT_FALSE(w.shown(c.picture));
        (w.s.*c.event)();
        EXPECT_TRUE(w.shown(c.picture));
        EXPECT_FALSE(w.shown(c.dark));
        EXPECT_EQ(t->interval(), 200);
        EXPECT_TRUE(t->isActive());
        // A second event 50 ms later leaves the countdown running from the first.
        QTest::qWait(50);
        (w.s.*c.event)();
        // A restart would leave close to 200 ms; 200 − 50 = 150, and 160 allows 10 ms of slack, so
        // the countdown from the first event keeps running.
        EXPECT_LE(t->remainingTime(), 160);
        // Waits up to 5 s for the timer to hide the picture; after that the interval is back to 0
        // and the timer is stopped.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.shown(c.picture); }, 5000));
        EXPECT_EQ(t->interval(), 0);
        EXPECT_FALSE(t->isActive());
    }
}

// Connects the event component straight to the model and checks that events raised by the host
// light the pictures.
TEST(EventIndicators, EventsFromTheHostReachThePictures) {
    SlotsWindow w;
    const int a = w.host->addPresentation("A.pptx", 3, 1, 1); // one build per slide
    auto* component = w.form->findChild<PowerPointApplication*>("PowerPointApplication1");
    ASSERT_NE(component, nullptr);
    // Dispatch over the model itself bypasses any spy, so the events come from the host unchanged.
    w.form->PowerPointApp = Dispatch(w.host, slidehost::Application::applicationPath());
    component->Connect();

    // A click alone changes nothing.
    component->SlideShowNextClick();
    EXPECT_FALSE(w.shown("DaClick"));
    EXPECT_FALSE(w.shown("Builder"));

    w.host->runShow(a); // a new slide
    EXPECT_TRUE(w.shown("DaClick"));
    EXPECT_FALSE(w.shown("Builder"));
    w.host->next(a); // the slide's build
    EXPECT_TRUE(w.shown("Builder"));
    // Both pictures go dark on their own, and both disabler timers stop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.shown("DaClick") && !w.shown("Builder"); }, 5000));
    EXPECT_FALSE(w.timer("DaclickDisabler")->isActive());
    EXPECT_FALSE(w.timer("BuilderDisabler")->isActive());
}
