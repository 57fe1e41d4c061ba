/*
 * Tests how list entries are assigned to the primary and secondary slots: through the popup menu,
 * drag and drop onto either slot's panels, the swap button, the deactivate buttons and closing.
 * Each test builds a SlotsWindow, opens presentations in the fake host, selects rows and triggers
 * form actions, then checks name labels, indices, visibility, captions and timers. A recurring
 * rule is that assigning only records a name and an index, while binding the presentation
 * reference and filling the monitor waits for the next tick. Closing matches by name, folds only
 * ASCII letters and compares the file-name part, and its failures go to the log, never to a
 * dialog.
 */
#include "slots_support.h"

#include "powerpoint/powerpoint_link.h"
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;
using namespace lx::test;

// With no row selected every slot action and the Delete key do nothing: both name labels stay
// empty, both indices stay -1 and the presentation opened as A keeps its view.
TEST(SlotAssignment, NothingSelectedDoesNothing) {
    SlotsWindow w;
    const int a = w.open("A.pptx");
    w.list()->clearSelection();
    // Primary, secondary and close are triggered in turn; if any of them acted on a stale row, it
    // would fill a label or close A.
    for (const char* item : {"Makeprimary1", "Makescondary1", "Close1"})
        w.form->control<QAction>(item)->trigger();
    QTest::keyClick(w.list(), Qt::Key_Delete);
    EXPECT_EQ(w.text("Labelname001"), "");
    EXPECT_EQ(w.text("Labelname002"), "");
    EXPECT_EQ(w.form->PrimaryIndex, -1);
    EXPECT_EQ(w.form->SecondaryIndex, -1);
    EXPECT_NE(w.view(a), nullptr);
}

TEST(SlotAssignment, MenuFillsSlotsAndTheMonitorShowsThem) {
    SlotsWindow w;
    w.open("A.pptx", 7);
    w.open("B.pptx", 3);
    // The popup holds exactly four actions with a separator third, so menu[0] and menu[1] are the
    // two assignment actions used below.
    const auto menu = w.form->control<QMenu>("PopupMenu2")->actions();
    ASSERT_EQ(menu.size(), 4);
    EXPECT_EQ(menu[0]->text(), "Make primary");
    EXPECT_EQ(menu[1]->text(), "Make secondary");
    EXPECT_TRUE(menu[2]->isSeparator());
    EXPECT_EQ(menu[3]->text(), "Close");

    // B (row 1, 3 slides) goes to primary and A (row 0, 7 slides) to secondary, so after the tick
    // the totals read 3 and 7, the reverse of the open order.
    w.select(1);
    menu[0]->trigger();
    w.select(0);
    menu[1]->trigger();
    EXPECT_EQ(w.text("Labelname001"), "B.pptx");
    EXPECT_EQ(w.form->PrimaryIndex, 1);
    EXPECT_EQ(w.text("Labelname002"), "A.pptx");
    EXPECT_EQ(w.form->SecondaryIndex, 0);
    // Filling only records the name; the next tick binds and shows.
    EXPECT_FALSE(w.shown("Controls001"));
    w.tick();
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_TRUE(w.shown("Controls002"));
    EXPECT_TRUE(w.shown("SwapButton"));
    EXPECT_EQ(w.text("LabelSlideTotalNum001"), "3");
    EXPECT_EQ(w.text("LabelSlideTotalNum002"), "7");
}

TEST(SlotAssignment, MovingBetweenSlotsEmptiesTheOtherAndKeepsItsShow) {
    // One body covers both directions; from and to pick the slot name sets, so the same checks run
    // for secondary-to-primary and primary-to-secondary.
    for (const bool toPrimary : {true, false}) {
        SCOPED_TRACE(toPrimary ? "secondary to primary" : "primary to secondary");
        SlotsWindow w;
        const SlotNames& from = toPrimary ? Secondary : Primary;
        const SlotNames& to = toPrimary ? Primary : Secondary;
        const int a = w.open("A.pptx");
        toPrimary ? w.makeSecondary(0) : w.makePrimary(0);
        // The show is started in the host and a tick binds it, so the source slot's toggle reads
        // Stop before the move.
        w.host->runShow(a);
        w.tick();
        ASSERT_EQ(w.caption(from.toggle), "Stop");

        // Moving empties the source slot's labels and hides its controls and index, but leaves its
        // toggle caption and the running show untouched; only the following tick shows the target
        // panel with Stop.
        toPrimary ? w.makePrimary(0) : w.makeSecondary(0);
        EXPECT_EQ(w.text(to.name), "A.pptx");
        EXPECT_EQ(toPrimary ? w.form->SecondaryIndex : w.form->PrimaryIndex, -1);
        for (const char* label : {from.name, from.total, from.showType, from.current})
            EXPECT_EQ(w.text(label), "") << label;
        for (const char* c : {from.picture, from.thumbnail, from.monitors, from.monitorLabel, from.panel})
            EXPECT_FALSE(w.shown(c)) << c;
        EXPECT_EQ(w.caption(from.toggle), "Stop"); // left as it was
        EXPECT_TRUE(w.view(a)->showRunning);

        w.tick();
        EXPECT_TRUE(w.shown(to.panel));
        EXPECT_EQ(w.caption(to.toggle), "Stop");
        EXPECT_FALSE(w.shown(from.panel));
    }
}

// A is already bound to primary when a new entry at row 0 pushes it to row 1; assigning it again
// only updates PrimaryIndex, while the name, the total 4 and the visible panel stay because the
// name is unchanged.
TEST(SlotAssignment, SameEntryAgainOnlyMarksThePosition) {
    SlotsWindow w;
    w.open("A.pptx", 4);
    w.makePrimary(0);
    w.tick();
    // An entry before it opens; the list is rebuilt and the entry moves down.
    w.host->addPresentation("0.pptx", 2);
    // The list is rebuilt by hand here, so the row order matches the host's order with 0.pptx
    // first.
    w.list()->clear();
    w.list()->addItems({"0.pptx", "A.pptx"});
    w.makePrimary(1);
    EXPECT_EQ(w.form->PrimaryIndex, 1);
    EXPECT_EQ(w.text("Labelname001"), "A.pptx");
    EXPECT_EQ(w.text("LabelSlideTotalNum001"), "4");
    EXPECT_TRUE(w.shown("Controls001"));
}

// Closing the entry before A shrinks the list to one row, yet PrimaryIndex stays 1; the tick still
// finds A by the name in the label and shows its total 6.
TEST(SlotAssignment, IndexStaysAfterARebuildWhileTheSlotFollowsItsName) {
    SlotsWindow w;
    const int first = w.open("First.pptx");
    w.open("A.pptx", 6);
    w.makePrimary(1);
    w.tick();
    w.host->close(first);
    w.rebuildList();
    w.tick();
    EXPECT_EQ(w.form->PrimaryIndex, 1); // now past the end of the list: no entry is marked
    EXPECT_EQ(w.list()->count(), 1);
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_EQ(w.text("LabelSlideTotalNum001"), "6");
}

TEST(SlotAssignment, RightClickKeepsTheSelectionAndOpensTheMenu) {
    SlotsWindow w;
    w.open("A.pptx");
    w.open("B.pptx");
    w.form->show();
    // The window must be exposed so visualItemRect gives real coordinates for the click on B.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.form.get()));
    w.select(0);
    const QPoint onB = w.list()->visualItemRect(w.list()->item(1)).center();
    // A right press on B must not move the selection away from A at row 0.
    QTest::mouseClick(w.list()->viewport(), Qt::RightButton, {}, onB);
    EXPECT_EQ(w.list()->selectedItems().value(0), w.list()->item(0));
    // The window system follows the press with a context-menu request.
    QContextMenuEvent request(QContextMenuEvent::Mouse, onB, w.list()->viewport()->mapToGlobal(onB));
    QCoreApplication::sendEvent(w.list()->viewport(), &request);
    auto* menu = w.form->control<QMenu>("PopupMenu2");
    // The menu opens asynchronously after the request, so the test polls for up to 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    EXPECT_EQ(w.list()->selectedItems().value(0), w.list()->item(0));
    menu->hide();
    // The action acts on the row the right click left selected, so A fills the primary slot, not
    // B.
    w.form->control<QAction>("Makeprimary1")->trigger();
    EXPECT_EQ(w.text("Labelname001"), "A.pptx");
}

// The DragOver handlers return true only when the source is the list widget itself; a foreign
// label, null and even the list's viewport are refused on all four targets.
TEST(SlotAssignment, DropIsAcceptedOnlyFromTheList) {
    SlotsWindow w;
    w.open("A.pptx");
    w.open("B.pptx");
    QLabel foreign;
    for (QObject* source : {static_cast<QObject*>(&foreign), static_cast<QObject*>(nullptr),
                            static_cast<QObject*>(w.list()->viewport())}) {
        EXPECT_FALSE(w.s.Panel19DragOver(source));
        EXPECT_FALSE(w.s.Controls001DragOver(source));
        EXPECT_FALSE(w.s.Panel23DragOver(source));
        EXPECT_FALSE(w.s.Controls002DragOver(source));
    }
    EXPECT_TRUE(w.s.Panel19DragOver(w.list()));
    EXPECT_TRUE(w.s.Controls002DragOver(w.list()));

    // Data that looks like an entry but comes from no drag of the list (another program) is refused.
    w.select(0);
    for (const char* target : {"Panel19", "Controls001", "Panel23", "Controls002"}) {
        QMimeData entry;
        entry.setData("application/x-lecternix-list-entry", "A.pptx");
        QDragEnterEvent fake(QPoint(5, 5), Qt::CopyAction, &entry, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.form->control(target), &fake);
        EXPECT_FALSE(fake.isAccepted()) << target;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &entry, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w.form->control(target), &drop);
    }
    EXPECT_EQ(w.text("Labelname001"), "");
    EXPECT_EQ(w.text("Labelname002"), "");

    // Either panel of a slot takes the selected entry.
    struct Case {
        void (Slots::*drop)();
        const char* filled;
    } cases[] = {{&Slots::Panel19DragDrop, "Labelname001"},
                 {&Slots::Controls001DragDrop, "Labelname001"},
                 {&Slots::Panel23DragDrop, "Labelname002"},
                 {&Slots::Controls002DragDrop, "Labelname002"}};
    for (const Case& c : cases) {
        w.select(0);
        // The two click handlers reset the slots between cases; SRColorButton11Click is the one
        // that empties the primary slot, as the busy-deactivation test shows.
        w.s.SRColorButton11Click();
        w.s.SRColorButton8Click();
        // The drop takes the selected row, so B at row 1 must appear in the expected label
        // whichever of the slot's two panels receives it.
        w.select(1);
        (w.s.*c.drop)();
        EXPECT_EQ(w.text(c.filled), "B.pptx") << c.filled;
    }
}

// Swap exchanges names and indices at once, but totals and references follow only on the next
// tick: before it the primary total still reads 2, after it 9 for primary and 2 for secondary.
TEST(SlotAssignment, SwapExchangesNamesAndIndicesAndTheMonitorRebinds) {
    SlotsWindow w;
    w.open("A.pptx", 2);
    w.open("B.pptx", 9);
    w.makePrimary(0);
    w.makeSecondary(1);
    w.tick();
    // The bound references are copied before the swap so that, after the tick, equality shows the
    // two slots traded them.
    const Dispatch a = w.form->PrimaryPresentation, b = w.form->SecondaryPresentation;
    w.form->control<QPushButton>("SwapButton")->click();
    EXPECT_EQ(w.text("Labelname001"), "B.pptx");
    EXPECT_EQ(w.text("Labelname002"), "A.pptx");
    EXPECT_EQ(w.form->PrimaryIndex, 1);
    EXPECT_EQ(w.form->SecondaryIndex, 0);
    EXPECT_EQ(w.text("LabelSlideTotalNum001"), "2"); // nothing else until the next tick
    w.tick();
    EXPECT_TRUE(w.form->PrimaryPresentation == b);
    EXPECT_TRUE(w.form->SecondaryPresentation == a);
    EXPECT_EQ(w.text("LabelSlideTotalNum001"), "9");
    EXPECT_EQ(w.text("LabelSlideTotalNum002"), "2");
}

TEST(SlotAssignment, DeactivationEndsTheRunningShowAndEmptiesTheSlot) {
    // For each slot, the deactivate button ends only that slot's show and screenshot timer, clears
    // its labels and index and sets its toggle to Show; the other slot's show and timer keep
    // running.
    for (const SlotNames* slot : {&Primary, &Secondary}) {
        SCOPED_TRACE(slot->suffix);
        SlotsWindow w;
        const int a = w.open("A.pptx");
        const int b = w.open("B.pptx");
        // The slot under test holds A.
        slot->primary ? w.makePrimary(0) : w.makeSecondary(0);
        slot->primary ? w.makeSecondary(1) : w.makePrimary(1);
        w.host->runShow(a);
        w.host->runShow(b);
        w.tick();
        const SlotNames& other = slot->primary ? Secondary : Primary;
        const int mine = a, theirs = b;
        const Dispatch ref = slot->primary ? w.form->PrimaryPresentation : w.form->SecondaryPresentation;
        ASSERT_EQ(w.caption(slot->toggle), "Stop");
        ASSERT_TRUE(w.timer(slot->timer)->enabled());

        w.form->control<QPushButton>(slot->deactivate)->click();
        EXPECT_EQ(slot->primary ? w.form->PrimaryIndex : w.form->SecondaryIndex, -1);
        for (const char* label : {slot->name, slot->total, slot->showType, slot->current})
            EXPECT_EQ(w.text(label), "") << label;
        for (const char* c :
             {slot->picture, slot->thumbnail, slot->monitors, slot->monitorLabel, slot->panel})
            EXPECT_FALSE(w.shown(c)) << c;
        EXPECT_FALSE(w.view(mine)->showRunning);
        EXPECT_TRUE(w.view(theirs)->showRunning);
        EXPECT_EQ(w.caption(slot->toggle), "Show");
        EXPECT_FALSE(w.timer(slot->timer)->enabled());
        EXPECT_TRUE(w.timer(other.timer)->enabled());
        // The presentation stays open and the reference still points to it.
        EXPECT_TRUE((slot->primary ? w.form->PrimaryPresentation : w.form->SecondaryPresentation) == ref);
        EXPECT_NE(w.view(mine), nullptr);
        // Deactivating the primary hides the secondary panel too, until the next tick.
        EXPECT_EQ(w.shown(other.panel), !slot->primary);
        w.tick();
        EXPECT_TRUE(w.shown(other.panel));
        EXPECT_FALSE(w.shown(slot->panel));
        // With one slot empty after the tick, the swap button stays hidden.
        EXPECT_FALSE(w.shown("SwapButton"));
    }
}

// When the host is busy the show cannot be exited; the primary name is still cleared, but the
// toggle stays Stop and the screenshot timer keeps running, with no dialog and no log line.
TEST(SlotAssignment, DeactivationWhoseExitFailsKeepsTheToggle) {
    SlotsWindow w;
    const int a = w.open("A.pptx");
    w.makePrimary(0);
    w.host->runShow(a);
    w.tick();
    w.host->setBusy(true);
    w.s.SRColorButton11Click();
    EXPECT_EQ(w.text("Labelname001"), "");
    EXPECT_EQ(w.caption("SlideToggle001"), "Stop");
    EXPECT_TRUE(w.timer("ScreenShotTimer001")->enabled());
    EXPECT_TRUE(w.fp.dialogs.shown.empty());
    EXPECT_TRUE(w.fp.log.lines.isEmpty());
}

// Closing a slot's entry ends that slot first; the spy hook captures ClosingFile at the moment the
// host's Close runs, which must be true then and false after the close returns.
TEST(SlotAssignment, CloseEndsTheSlotFirstAndClosesThePresentation) {
    SlotsWindow w;
    const int a = w.open("A.pptx");
    const int b = w.open("B.pptx");
    const int c = w.open("C.pptx");
    w.makePrimary(0);
    w.makeSecondary(1);
    w.host->runShow(a);
    w.tick();
    bool closingDuringClose = false;
    w.spy->before = [&](const QString&, CallKind, const QString& member, const QList<Variant>&) {
        if (member == "Close") closingDuringClose = w.form->ClosingFile;
    };

    // Row 0 is A, bound to primary with its show running; B in secondary must stay as it is.
    w.select(0); // held by the primary slot, show running
    w.form->control<QAction>("Close1")->trigger();
    EXPECT_EQ(w.view(a), nullptr);
    EXPECT_TRUE(closingDuringClose);
    EXPECT_FALSE(w.form->ClosingFile);
    EXPECT_EQ(w.text("Labelname001"), "");
    EXPECT_EQ(w.caption("SlideToggle001"), "Show");
    EXPECT_FALSE(w.timer("ScreenShotTimer001")->enabled());
    EXPECT_EQ(w.text("Labelname002"), "B.pptx");

    // Not held by a slot: the slots stay as they are. The Delete key does the same, whatever the modifiers.
    w.rebuildList();
    w.select(1);
    // Shift and Control held with Delete still close the selected entry.
    QTest::keyClick(w.list(), Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(w.view(c), nullptr);
    EXPECT_EQ(w.text("Labelname002"), "B.pptx");
    EXPECT_NE(w.view(b), nullptr);
    EXPECT_TRUE(w.fp.log.lines.isEmpty());
}

// Matching folds only ASCII letters: TALK.PPTX finds Talk.pptx, but GRÜSSE.pptx does not find
// Grüße.pptx. When the host reports a full path as Name, only its file-name part is compared, so
// grüße.pptx then closes it.
TEST(SlotAssignment, CloseComparesNamesIgnoringCaseAndPaths) {
    SlotsWindow w;
    const int a = w.open("Talk.pptx");
    w.s.ClosePowerPointFile("TALK.PPTX");
    EXPECT_EQ(w.view(a), nullptr);
    const int b = w.open("Grüße.pptx");
    w.s.ClosePowerPointFile("GRÜSSE.pptx"); // only A-Z fold
    EXPECT_NE(w.view(b), nullptr);
    // The answer hook overrides every Name read with a path, while other members fall through to
    // the fake host.
    w.spy->answer = [](const QString&, const QString& member) -> std::optional<Variant> {
        if (member == "Name") return Variant("C:\\talks\\Grüße.pptx");
        return std::nullopt;
    };
    w.s.ClosePowerPointFile("grüße.pptx");
    EXPECT_EQ(w.view(b), nullptr);
}

// Close1Click goes by the selected entry's name, and the first presentation in the host's order
// with that name is closed, whichever row was picked.
TEST(SlotAssignment, SameNameTwiceClosesTheFirstInOrder) {
    SlotsWindow w;
    const int first = w.open("Same.pptx", 3);
    const int second = w.open("Same.pptx", 8);
    w.select(1); // either entry: the name decides
    w.s.Close1Click();
    EXPECT_EQ(w.view(first), nullptr);
    EXPECT_NE(w.view(second), nullptr);
}

// For each member made to fail, the close goes on or stops as the table says, the first log line
// carries the expected message, ClosingFile is reset and no dialog appears.
TEST(SlotAssignment, CloseFailuresAreLoggedOnly) {
    struct Case {
        const char* failing; // member that fails
        bool firstOnly;
        const char* log;
        bool firstClosed, secondClosed;
    } cases[] = {
        // A failing close goes on with the next presentation, which has the same name here.
        {"Close", true, "You were a little too quick for PowerPoint to actually close - I ;-)", false, true},
        {"Name", false, "You were a little too quick for PowerPoint to actually close - I ;-)", false, false},
        {"Count", false, "You were a little too quick for PowerPoint to actually close - II ;-)", false,
         false},
        {"Item", false, "You were a little too quick for PowerPoint to actually close - II ;-)", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        SlotsWindow w;
        const int first = w.open("Same.pptx");
        const int second = w.open("Same.pptx");
        bool failed = false;
        w.spy->before = [&](const QString&, CallKind, const QString& member, const QList<Variant>&) {
            // With firstOnly set, Close throws just once, so the loop moves on and closes the
            // second presentation of the same name; the other members throw on every call.
            if (member == c.failing && !(c.firstOnly && failed)) {
                failed = true;
                throw AutomationError("busy");
            }
        };
        w.s.ClosePowerPointFile("Same.pptx");
        EXPECT_EQ(w.view(first) == nullptr, c.firstClosed);
        EXPECT_EQ(w.view(second) == nullptr, c.secondClosed);
        ASSERT_FALSE(w.fp.log.lines.isEmpty());
        EXPECT_EQ(w.fp.log.lines.first(), c.log);
        EXPECT_FALSE(w.form->ClosingFile);
        EXPECT_TRUE(w.fp.dialogs.shown.empty());
    }
}

namespace {
// The colour of the text the list draws for `row`: orange, yellow, or neither (grey).
QString markOf(SlotsWindow& w, int row) {
    // Draws one row into an off-screen image and scans every pixel for the exact mark colours; the
    // first match decides the result.
    QImage img(660, 20, QImage::Format_RGB32);
    QPainter p(&img);
    w.form->link->PPTListboxDrawItem(p, row, img.rect(), false);
    p.end();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (c == qRgb(0xFF, 0x80, 0x00)) return "primary";
            if (c == qRgb(0xFF, 0xFF, 0x00)) return "secondary";
        }
    return "none";
}
} // namespace

// The list marks follow the indices, not the names: after B closes the rows shift up, so index 2
// marks D, yet the tick binds by name and label 001 still reads C.pptx with both panels shown.
TEST(SlotAssignment, ListMarksFollowTheIndicesAcrossARebuild) {
    SlotsWindow w;
    w.open("A.pptx");
    const int b = w.open("B.pptx");
    w.open("C.pptx");
    w.open("D.pptx");
    w.makePrimary(2);
    w.makeSecondary(3);
    EXPECT_EQ(markOf(w, 2), "primary");
    EXPECT_EQ(markOf(w, 3), "secondary");
    EXPECT_EQ(markOf(w, 1), "none");
    // A presentation before the slots' entries closes; the watcher rebuilds the list.
    w.host->close(b);
    // Running the watcher directly rebuilds the list from the host, which now holds three entries.
    w.form->link->CheckPowerPointTimerTimer();
    ASSERT_EQ(w.list()->count(), 3);
    EXPECT_EQ(markOf(w, 2), "primary"); // now on D, the neighbour
    EXPECT_EQ(markOf(w, 1), "none");
    w.tick();
    EXPECT_TRUE(w.shown("Controls001"));
    EXPECT_TRUE(w.shown("Controls002"));
    EXPECT_EQ(w.text("Labelname001"), "C.pptx");
}
