// The Automatic resizing section on a fake window system.
#include "fixture.h"
#include "platform/interval_timer.h"
#include "sizing/sizing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace lx;
using Win = fake::FakeWindowSystem::Win;
using Moves = std::vector<std::pair<WindowId, OuterRect>>;

namespace {

// Converts left, top, width and height to OuterRect's left, top, right and bottom. For example,
// rect(10, 20, 1188, 720) gives {10, 20, 1198, 740}.
OuterRect rect(int l, int t, int w, int h) {
    return {l, t, l + w, t + h};
}

// Each test owns its own platform and form. start() must run before any helper, because the
// helpers look controls up on form.
struct SizingTest : ::testing::Test {
    test::FakePlatform fp;
    std::unique_ptr<Form1> form;

    // Optional ini text is written before the form is built so start-up reads it. Afterwards,
    // start-up's moves and dialogs are cleared so the test sees only its own.
    void start(const char* ini = nullptr) {
        if (ini) {
            QDir().mkpath(fp.paths.documents + "/Lecternix");
            QFile file(fp.paths.documents + "/Lecternix/Lecternix.ini");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        form = test::makeForm(fp);
        fp.windows.moves.clear();
        fp.dialogs.shown.clear();
    }
    QLineEdit* edit(const char* name) { return form->control<QLineEdit>(name); }
    QPushButton* button(const char* name) { return form->control<QPushButton>(name); }
    // The automatic resizing timer, found by object name. Tests read its state from the interval:
    // 2000 when on and 0 when off.
    IntervalTimer* timer() { return form->findChild<IntervalTimer*>("RightSizeTimer"); }
    // Collects the texts of all shown dialogs and also fails the test for any that is not an error
    // titled with the window title.
    QStringList errors() {
        QStringList out;
        for (const auto& s : fp.dialogs.shown) {
            EXPECT_EQ(s.kind, "error");
            EXPECT_EQ(s.title, "Lecternix Control V3.1");
            out << s.text;
        }
        return out;
    }
    // Sends a raw key press so the field's key filter sees it; setText would bypass the filter.
    void type(const char* field, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {}) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(edit(field), &press);
    }
};

// Every section button sits on Panel1 at its given place, with a pointing cursor and its tooltip.
// Button3's caption is not checked here because it depends on the toggle state.
TEST_F(SizingTest, SectionControls) {
    start();
    struct Case {
        const char* name;
        QRect geometry;
        const char* caption;
        const char* hint;
    } cases[] = {
        {"Button3",
         {128, 4, 120, 19},
         nullptr,
         "Toggle automatic resizing - turn off to capture current size"},
        {"SRColorButton1",
         {128, 25, 120, 19},
         "Screw Up test :-)",
         "Send 500x500 to PowerPoint for testing...it will resize if toggle is active"},
        {"Button1", {128, 46, 120, 19}, "Rightsize now!", "Resize PowerPoint right now"},
        {"Button6",
         {128, 67, 120, 19},
         "Capture size from PPT",
         "Read current size values from PowerPoint window"},
        {"Button8", {128, 88, 26, 19}, "-1", ""},
        {"Button7", {222, 88, 26, 19}, "+1", ""},
        {"Button9", {128, 109, 26, 19}, "-1", ""},
        {"Button10", {222, 109, 26, 19}, "+1", ""},
    };
    for (const auto& c : cases) {
        auto* b = button(c.name);
        EXPECT_EQ(b->parentWidget()->objectName(), "Panel1") << c.name;
        EXPECT_EQ(b->geometry(), c.geometry) << c.name;
        if (c.caption) {
            EXPECT_EQ(b->text(), c.caption) << c.name;
        }
        EXPECT_EQ(b->toolTip(), c.hint) << c.name;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor) << c.name;
    }
    EXPECT_EQ(form->control<QLabel>("Label5")->text(), "PowerPoint Width");
    EXPECT_EQ(form->control<QLabel>("Label6")->text(), "PowerPoint Height");
    EXPECT_EQ(form->control<QLabel>("Label11")->text(), "Active at pgm start");
    EXPECT_EQ(form->control<QLabel>("Label11")->parentWidget()->objectName(), "Panel10");
    EXPECT_EQ(form->control("Resimage")->geometry(), QRect(9, 3, 97, 59));
}

// A pass resizes every PPTFrameClass window (class compared ignoring case) to Edit1 by Edit2,
// keeping its left and top. A window already at that size is skipped, as window 4 at 640x480 is.
// The fields are parsed only when a matching window exists, the width first, and the first bad
// text is reported.
TEST_F(SizingTest, PassRules) {
    struct Case {
        const char* what;
        std::vector<Win> wins;
        const char *width, *height;
        Moves moves;
        QStringList errors;
    } cases[] = {
        {"right size", {{1, "PPTFrameClass", "", rect(10, 20, 1188, 720), {}}}, "1188", "720", {}, {}},
        {"width differs",
         {{1, "PPTFrameClass", "", rect(10, 20, 1000, 720), {}}},
         "1188",
         "720",
         {{1, rect(10, 20, 1188, 720)}},
         {}},
        {"height differs",
         {{1, "PPTFrameClass", "", rect(-5, 7, 1188, 700), {}}},
         "1188",
         "720",
         {{1, rect(-5, 7, 1188, 720)}},
         {}},
        {"two windows of different sizes, class ignoring case, other classes left alone",
         {{1, "PPTFrameClass", "", rect(0, 0, 800, 600), {}},
          {2, "screenClass", "", rect(0, 0, 1920, 1080), {}},
          {3, "pptframeclass", "", rect(100, 50, 1024, 768), {}},
          {4, "PPTFrameClass", "", rect(300, 300, 640, 480), {}}},
         "640",
         "480",
         {{1, rect(0, 0, 640, 480)}, {3, rect(100, 50, 640, 480)}},
         {}},
        {"no window with an empty field", {}, "", "720", {}, {}},
        {"no window with both fields invalid",
         {{1, "screenClass", "", rect(0, 0, 9, 9), {}}},
         "x",
         "y",
         {},
         {}},
        {"empty width with a window",
         {{1, "PPTFrameClass", "", rect(0, 0, 800, 600), {}}},
         "",
         "720",
         {},
         {"'' is not a valid integer value."}},
        {"both invalid: the width is read first",
         {{1, "PPTFrameClass", "", rect(0, 0, 800, 600), {}}},
         "12x",
         "y",
         {},
         {"'12x' is not a valid integer value."}},
        {"height invalid, width matching",
         {{1, "PPTFrameClass", "", rect(0, 0, 1188, 720), {}}},
         "1188",
         "7 20",
         {},
         {"'7 20' is not a valid integer value."}},
        {"too many digits",
         {{1, "PPTFrameClass", "", rect(0, 0, 1188, 720), {}}},
         "2147483648",
         "720",
         {},
         {"'2147483648' is not a valid integer value."}},
    };
    // The form is built once; each case resets the windows, moves and dialogs before it runs.
    start();
    for (const auto& c : cases) {
        fp.windows.wins = c.wins;
        fp.windows.moves.clear();
        fp.dialogs.shown.clear();
        edit("Edit1")->setText(c.width);
        edit("Edit2")->setText(c.height);
        // Button1 is "Rightsize now!", which runs a single pass immediately.
        button("Button1")->click();
        EXPECT_EQ(fp.windows.moves, c.moves) << c.what;
        EXPECT_EQ(errors(), c.errors) << c.what;
    }
}

// Starts with resizing off, then checks that Button3 and the tray item N1 toggle the same state
// and always show matching captions.
TEST_F(SizingTest, ToggleAndTrayMirror) {
    start("[PowerPoint]\nEnableResizingAtStart=0\n");
    auto* n1 = form->findChild<QAction*>("N1");
    ASSERT_TRUE(n1);
    EXPECT_EQ(n1->text(), "&Auto resize is OFF");
    // Off after a start without automatic resizing; capture stays disabled until switched off.
    EXPECT_EQ(button("Button3")->text(), "Auto resize is OFF");
    // Resizing is off after this start, so the interval is 0.
    EXPECT_EQ(timer()->interval(), 0);
    EXPECT_FALSE(button("Button6")->isEnabled());
    EXPECT_TRUE(form->control("Resimage")->isHidden());

    // The button and the tray menu item do the same.
    fp.windows.wins = {{1, "PPTFrameClass", "", rect(0, 0, 500, 500), {}}};
    // Alternates the button and the tray item, so each one switches from the state the other left:
    // on, off, on, off.
    for (bool on : {true, false, true, false}) {
        if (on)
            button("Button3")->click();
        else
            n1->trigger();
        const QString caption = on ? "Auto resize is ON" : "Auto resize is OFF";
        EXPECT_EQ(button("Button3")->text(), caption);
        EXPECT_EQ(n1->text(), "&" + caption);
        // The timer stays enabled in both states; only the interval changes, 2000 when on and 0
        // when off.
        EXPECT_EQ(timer()->interval(), on ? 2000 : 0);
        EXPECT_TRUE(timer()->enabled());
        // Capture is allowed only while resizing is off, since a running timer would immediately
        // undo a captured size.
        EXPECT_EQ(button("Button6")->isEnabled(), !on);
        EXPECT_EQ(form->control("Resimage")->isHidden(), !on);
    }
    // Switching on runs no pass at once.
    EXPECT_TRUE(fp.windows.moves.empty());
    EXPECT_TRUE(fp.dialogs.shown.empty());
}

// Without an ini, EnableResizingAtStart defaults to checked, so resizing starts on with a 2000 ms
// interval.
TEST_F(SizingTest, OnAtStartWhenConfigured) {
    start();
    EXPECT_TRUE(form->control<QCheckBox>("EnableResizingAtStart")->isChecked());
    EXPECT_EQ(button("Button3")->text(), "Auto resize is ON");
    EXPECT_EQ(timer()->interval(), 2000);
    EXPECT_FALSE(button("Button6")->isEnabled());
}

// SRColorButton1 forces every matching window to 500x500 without reading the fields, even with
// "abc" in Edit1. The next tick restores both windows to 1188x720 from the fields, keeping their
// positions.
TEST_F(SizingTest, ScrewUpTestUndoneByTheNextTick) {
    start();
    fp.windows.wins = {{1, "PPTFrameClass", "", rect(40, 30, 1188, 720), {}},
                       {2, "PPTFrameClass", "", rect(900, 10, 800, 600), {}}};
    edit("Edit1")->setText("abc"); // the test ignores the fields
    button("SRColorButton1")->click();
    EXPECT_EQ(fp.windows.moves, (Moves{{1, rect(40, 30, 500, 500)}, {2, rect(900, 10, 500, 500)}}));
    EXPECT_TRUE(fp.dialogs.shown.empty());

    edit("Edit1")->setText("1188");
    fp.windows.moves.clear();
    // Calls the tick handler directly instead of waiting for the 2000 ms timer.
    form->sizing->RightSizeTimerTimer();
    EXPECT_EQ(fp.windows.moves, (Moves{{1, rect(40, 30, 1188, 720)}, {2, rect(900, 10, 1188, 720)}}));
}

// Capture copies the size of the topmost matching window (the first in list order) into the
// fields, shows the Image2 marker and enables Button5, without moving anything.
TEST_F(SizingTest, CaptureFromTopmostWindow) {
    start("[PowerPoint]\nEnableResizingAtStart=0\n");
    button("Button3")->click();
    button("Button3")->click(); // off: capture enabled
    ASSERT_TRUE(button("Button6")->isEnabled());
    auto* marker = form->control("Image2");

    // None: fields and marker stay.
    fp.windows.wins = {{1, "screenClass", "", rect(0, 0, 1920, 1080), {}}};
    // No PPTFrameClass window is present, so capture changes nothing and the fields keep 1188 and
    // 720.
    button("Button6")->click();
    EXPECT_EQ(edit("Edit1")->text(), "1188");
    EXPECT_EQ(edit("Edit2")->text(), "720");
    EXPECT_TRUE(marker->isHidden());

    // Window 2 is the first PPTFrameClass window in the list, so its 1001x702 is captured and
    // window 3 is ignored.
    fp.windows.wins = {{1, "screenClass", "", rect(0, 0, 1920, 1080), {}},
                       {2, "PPTFrameClass", "", rect(7, 8, 1001, 702), {}},
                       {3, "PPTFrameClass", "", rect(0, 0, 640, 480), {}}};
    button("Button6")->click();
    EXPECT_EQ(edit("Edit1")->text(), "1001");
    EXPECT_EQ(edit("Edit2")->text(), "702");
    EXPECT_FALSE(marker->isHidden());
    EXPECT_TRUE(form->control("Button5")->isEnabled());
    EXPECT_TRUE(fp.windows.moves.empty());
}

// Each -1 or +1 button changes one field by one and then runs a pass with the new size. The value
// stops at 0, so "-1" on 0 stays 0 and still passes with width 0. An invalid field fails before
// either field changes and before any move.
TEST_F(SizingTest, Nudges) {
    struct Case {
        const char* button;
        const char *width, *height;
        const char *newWidth, *newHeight;
        Moves moves;
        QStringList errors;
    } cases[] = {
        {"Button7", "1188", "720", "1189", "720", {{1, rect(5, 6, 1189, 720)}}, {}},
        {"Button10", "1188", "720", "1188", "721", {{1, rect(5, 6, 1188, 721)}}, {}},
        {"Button8", "1188", "720", "1187", "720", {{1, rect(5, 6, 1187, 720)}}, {}},
        {"Button9", "1188", "720", "1188", "719", {{1, rect(5, 6, 1188, 719)}}, {}},
        // The floor at 0, then a pass with that size.
        {"Button8", "0", "720", "0", "720", {{1, rect(5, 6, 0, 720)}}, {}},
        {"Button9", "1188", "0", "1188", "0", {{1, rect(5, 6, 1188, 0)}}, {}},
        // An invalid field fails before anything changes.
        {"Button7", "", "720", "", "720", {}, {"'' is not a valid integer value."}},
        {"Button9", "1188", "zz", "1188", "zz", {}, {"'zz' is not a valid integer value."}},
    };
    start();
    for (const auto& c : cases) {
        // Every case starts from one 1188x720 window at (5, 6), so each expected move keeps that
        // position.
        fp.windows.wins = {{1, "PPTFrameClass", "", rect(5, 6, 1188, 720), {}}};
        edit("Edit1")->setText(c.width);
        edit("Edit2")->setText(c.height);
        fp.windows.moves.clear();
        fp.dialogs.shown.clear();
        button(c.button)->click();
        const QString what = QString("%1 at %2x%3").arg(c.button, c.width, c.height);
        EXPECT_EQ(edit("Edit1")->text(), c.newWidth) << what.toStdString();
        EXPECT_EQ(edit("Edit2")->text(), c.newHeight) << what.toStdString();
        EXPECT_EQ(fp.windows.moves, c.moves) << what.toStdString();
        EXPECT_EQ(errors(), c.errors) << what.toStdString();
    }
}

// Typing a digit in a size field shows the section's unsaved marker Image2 and enables Button5.
TEST_F(SizingTest, TypedChangesMarkTheSection) {
    start();
    ASSERT_TRUE(form->control("Image2")->isHidden());
    type("Edit2", Qt::Key_5, "5");
    EXPECT_FALSE(form->control("Image2")->isHidden());
    EXPECT_TRUE(form->control("Button5")->isEnabled());
}

// The size fields take digits and backspace. Any other key that carries text, control characters
// from Ctrl+V or Ctrl+C included, is refused with "key: <text> is not numeric" and leaves the text
// unchanged. Keys without text, such as Left, pass silently.
TEST_F(SizingTest, KeyFilter) {
    struct Case {
        const char* field;
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers mods;
        const char* after;   // text of the field afterwards (it holds "720" before)
        const char* message; // nullptr: none
    } cases[] = {
        {"Edit2", Qt::Key_A, "a", {}, "720", "key: a is not numeric"},
        {"Edit1", Qt::Key_Minus, "-", {}, "720", "key: - is not numeric"},
        {"Edit2", Qt::Key_Return, "\r", {}, "720", "key: \r is not numeric"},
        {"Edit2", Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier, "720", "key: \x16 is not numeric"},
        {"Edit1", Qt::Key_C, QString(QChar(0x03)), Qt::ControlModifier, "720", "key: \x03 is not numeric"},
        {"Edit2", Qt::Key_7, "7", {}, "7207", nullptr},
        {"Edit1", Qt::Key_0, "0", {}, "7200", nullptr},
        {"Edit2", Qt::Key_Backspace, "\b", {}, "72", nullptr},
        {"Edit1", Qt::Key_Left, "", {}, "720", nullptr},
    };
    start();
    for (const auto& c : cases) {
        edit(c.field)->setText("720");
        fp.dialogs.shown.clear();
        // setText leaves the cursor at the end, so a typed "7" turns "720" into "7207".
        type(c.field, c.key, c.text, c.mods);
        EXPECT_EQ(edit(c.field)->text(), c.after) << c.text.toStdString();
        if (c.message) {
            ASSERT_EQ(fp.dialogs.shown.size(), 1u) << c.text.toStdString();
            EXPECT_EQ(fp.dialogs.shown[0].kind, "message");
            EXPECT_EQ(fp.dialogs.shown[0].text, c.message);
        } else {
            EXPECT_TRUE(fp.dialogs.shown.empty()) << c.text.toStdString();
        }
    }
    // Values set by the program go in unfiltered.
    edit("Edit1")->setText("abc");
    EXPECT_EQ(edit("Edit1")->text(), "abc");
}

// A tick arriving while the error box of a failed pass is open adds no second box; once it is
// closed, the failure is reported again.
TEST_F(SizingTest, NoStackedErrorBoxes) {
    start();
    fp.windows.wins = {{1, "PPTFrameClass", "", rect(0, 0, 800, 600), {}}};
    // An empty height with a matching 800x600 window makes every pass fail.
    edit("Edit2")->setText("");
    int ticksWhileOpen = 0;
    // whileOpen runs while the error box is open; the three ticks it fires must not add a second
    // box.
    fp.dialogs.whileOpen = [&] {
        for (int i = 0; i < 3; ++i, ++ticksWhileOpen)
            form->sizing->RightSizeTimerTimer();
    };
    form->sizing->RightSizeTimerTimer();
    EXPECT_EQ(ticksWhileOpen, 3);
    // Four ticks produce exactly one error: the first tick's. The three ticks fired while its box
    // was open add none.
    EXPECT_EQ(errors(), QStringList{"'' is not a valid integer value."});

    // A box opened by the button is not stacked on either.
    fp.dialogs.shown.clear();
    // Button1's failed pass opens one box; the whileOpen ticks during it add nothing more.
    button("Button1")->click();
    EXPECT_EQ(errors(), QStringList{"'' is not a valid integer value."});

    // Nor on a modal box opened elsewhere.
    fp.dialogs.whileOpen = {};
    fp.dialogs.shown.clear();
    {
        // Any modal dialog of the form suppresses the tick's error box altogether.
        QDialog box(form.get());
        box.setModal(true);
        box.show();
        form->sizing->RightSizeTimerTimer();
        EXPECT_TRUE(fp.dialogs.shown.empty());
    }

    // Once the modal dialog is closed, each tick reports again: two ticks give two errors, and no
    // window was moved at any point.
    form->sizing->RightSizeTimerTimer();
    form->sizing->RightSizeTimerTimer();
    EXPECT_EQ(errors().size(), 2);
    EXPECT_TRUE(fp.windows.moves.empty());
}

} // namespace

// With Impress as the presentation program, only libreoffice-impress windows titled as a document
// count. The tip dialog, the show, the console with a different class, the untitled window and the
// PPTFrameClass window are all skipped.
TEST_F(SizingTest, ImpressDocumentWindowsOnly) {
    fp.platform.program = PresentationProgram::Impress;
    start("[PowerPoint]\nEnableResizingAtStart=0\n");
    button("Button3")->click();
    button("Button3")->click(); // off: capture enabled
    // Top first: the first start's tip dialog over a maximised document window, a show, the
    // presenter console (titled as the document), a second document and a stand-in's window.
    fp.windows.wins = {
        {1, "libreoffice-impress", "Tip of the Day: 1/225", rect(1, 20, 537, 240), {}},
        {2, "LibreOffice 7.4", "Presenting: deck", rect(1920, 0, 1920, 1080), {}},
        {3, "libreoffice-impress", "deck.pptx - LibreOffice Impress", rect(0, 0, 1920, 1080), {}},
        {4, "LibreOffice 7.4", "deck.pptx - LibreOffice Impress", rect(0, 0, 1920, 1080), {}},
        {5, "libreoffice-impress", "", rect(0, 0, 3725, 980), {}},
        {6, "libreoffice-impress", "two.pptx - LibreOffice Impress", rect(30, 40, 800, 600), {}},
        {7, "PPTFrameClass", "x.pptx - slidehost", rect(0, 0, 640, 480), {}}};
    // Window 3 is the topmost window that counts, below the skipped tip dialog, so capture reads
    // its 1920x1080.
    button("Button6")->click();
    EXPECT_EQ(edit("Edit1")->text(), "1920");
    EXPECT_EQ(edit("Edit2")->text(), "1080");

    edit("Edit1")->setText("1188");
    edit("Edit2")->setText("720");
    button("Button1")->click();
    // Only windows 3 and 6 are moved, each keeping its own left and top.
    EXPECT_EQ(fp.windows.moves, (Moves{{3, rect(0, 0, 1188, 720)}, {6, rect(30, 40, 1188, 720)}}));
    fp.windows.moves.clear();
    button("SRColorButton1")->click();
    // The 500x500 test uses the same window selection as a pass and shows no dialog.
    EXPECT_EQ(fp.windows.moves, (Moves{{3, rect(0, 0, 500, 500)}, {6, rect(30, 40, 500, 500)}}));
    EXPECT_TRUE(fp.dialogs.shown.empty());
}
