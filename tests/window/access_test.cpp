// Keyboard and screen reader: Tab walks the regions in order and reaches every button, Space and
// Return press, the info panel takes Return and Esc, labels are read by what they show; the window
// fits a small screen by scrolling its unchanged layout.
#include "app/screen_fit.h"
#include "app/widgets.h"
#include "fixture.h"
#include "slidehost/model/inprocess.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;

namespace {

struct Shown {
    test::FakePlatform fp;
    std::shared_ptr<slidehost::Application> host = slidehost::useInProcessHost(fp.automation);
    std::unique_ptr<Form1> form;

    explicit Shown(bool fit = false) {
        form = test::makeForm(fp);
        if (fit) fitToScreen(*form);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QString iniPath() const { return fp.paths.documents + QStringLiteral("/Lecternix/Lecternix.ini"); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key k) { QTest::keyClick(focus(), k); }
    // Tab from the focus sink until the focus comes back round; the widgets on the way.
    QList<QWidget*> tabRound() {
        form->Goaway();
        QList<QWidget*> seen;
        for (int i = 0; i < 200; ++i) {
            key(Qt::Key_Tab);
            if (seen.contains(focus())) break;
            seen << focus();
        }
        return seen;
    }
};

QAccessibleInterface* reader(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// Which region holds `w`, top to bottom: info panel, title strip, presentation band, primary slot
// (with the swap button beside it), secondary slot, settings band.
int region(const QWidget* w) {
    const char* const regions[] = {"InfoPanel",  "TitleBarPanel1", "Panel20", "Panel19",
                                   "SwapButton", "Panel23",        "Panel4"};
    for (; w; w = w->parentWidget())
        for (int i = 0; i < int(std::size(regions)); ++i)
            if (w->objectName() == QLatin1String(regions[i])) return i;
    return -1;
}

} // namespace

TEST(Access, TabWalksTheRegionsInOrderAndReachesEveryButton) {
    Shown s;
    for (const char* slot : {"Controls001", "Controls002"})
        s.form->control(slot)->show();
    s.form->control("SwapButton")->show();
    const QList<QWidget*> round = s.tabRound();
    ASSERT_FALSE(round.isEmpty());

    int last = 0;
    for (QWidget* w : round) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible() && w->isEnabled());
        const int r = region(w);
        EXPECT_GE(r, last) << "out of region order";
        last = std::max(last, r);
    }
    for (QPushButton* b : s.form->findChildren<QPushButton*>()) {
        if (b->isVisible() && b->isEnabled()) {
            EXPECT_TRUE(round.contains(b)) << b->objectName().toStdString() << " not reached by Tab";
        }
    }
    // The tray button in the title strip is a picture, and reached too.
    EXPECT_TRUE(round.contains(s.form->control("Image3")));
    EXPECT_FALSE(round.contains(s.form->control("Edit3")));
}

TEST(Access, SpaceAndReturnPress) {
    Shown s;
    auto* toggle = s.form->control<QPushButton>("Button3");
    toggle->setFocus();
    const QString before = toggle->text();
    s.key(Qt::Key_Space);
    EXPECT_NE(toggle->text(), before);
    s.key(Qt::Key_Return);
    EXPECT_EQ(toggle->text(), before);

    // A picture button: the tray button sends the window to the tray.
    s.form->control("Image3")->setFocus();
    s.key(Qt::Key_Space);
    EXPECT_TRUE(s.fp.tray.visible());
    EXPECT_TRUE(s.fp.dialogs.shown.empty());
}

TEST(Access, InfoPanelTakesReturnAndEsc) {
    struct Case {
        const char* focus;
        Qt::Key key;
        bool written;
    } cases[] = {{"SRColorButton3", Qt::Key_Return, true},
                 {"SRColorButton3", Qt::Key_Escape, false},
                 {"NoInitMessageCheckBox", Qt::Key_Return, true},
                 {"NoInitMessageCheckBox", Qt::Key_Escape, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + std::to_string(c.key));
        Shown s;
        auto* panel = s.form->control("InfoPanel");
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(s.focus(), s.form->control("SRColorButton3")) << "the keyboard starts at OK";
        s.form->control(c.focus)->setFocus();
        s.key(c.key);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(QFile::exists(s.iniPath()), c.written);
        // The focus goes on to the next control rather than being lost.
        ASSERT_TRUE(s.focus());
        EXPECT_TRUE(s.focus()->isVisible());
    }
}

TEST(Access, ScreenReadersReadWhatIsShown) {
    Shown s;
    struct Case {
        const char* control;
        const char* shows;   // text set into a value label; null: a field or check box
        const char* name;    // read as
        const char* caption; // the caption it is labelled by; null: none
    } cases[] = {
        {"LabelSlideTotalNum001", "3", "3", "Number of slides:"},
        {"LabelSlideTotalNum001", "12", "12", "Number of slides:"},
        {"LabelSlideTotalNum001", "", "Number of slides:", "Number of slides:"},
        {"LabelShowType002", "Speaker (fullscreen)", "Speaker (fullscreen)", "ShowType:"},
        {"LabelCurrentslide001", "2", "2", "Current slide:"},
        {"Label17", "2 files", "2 files", nullptr},
        {"Edit1", nullptr, "PowerPoint Width", "PowerPoint Width"},
        {"Edit2", nullptr, "PowerPoint Height", "PowerPoint Height"},
        {"CheckBox1", nullptr, "Show thumbnail", "Show thumbnail"},
        {"CheckBox2", nullptr, "Show thumbnail", "Show thumbnail"},
        {"EnableResizingAtStart", nullptr, "Active at pgm start", "Active at pgm start"},
        {"HotKey3", nullptr, "Screenshot key", "Screenshot key"},
        {"HotKey1", nullptr, "Next slide, active presentation", nullptr},
        {"HotKey4", nullptr, "Next slide, primary presentation", nullptr},
        {"HotKey6", nullptr, "Next slide, secondary presentation", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + (c.shows ? c.shows : ""));
        QWidget* w = s.form->control(c.control);
        if (c.shows) static_cast<QLabel*>(w)->setText(QString::fromUtf8(c.shows));
        QAccessibleInterface* iface = reader(w);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        if (c.shows) {
            EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(c.shows));
        }
        const auto labels = iface->relations(QAccessible::Label);
        if (c.caption) {
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels[0].first->text(QAccessible::Name), QString::fromUtf8(c.caption));
        } else {
            EXPECT_TRUE(labels.isEmpty());
        }
    }
    // A field's value is what it holds.
    auto* width = s.form->control<QLineEdit>("Edit1");
    width->setText(QStringLiteral("1188"));
    EXPECT_EQ(reader(width)->text(QAccessible::Value), "1188");
    // A picture button is a button that can be pressed.
    QAccessibleInterface* tray = reader(s.form->control("Image3"));
    EXPECT_EQ(tray->role(), QAccessible::Button);
    ASSERT_TRUE(tray->actionInterface());
    tray->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(s.fp.tray.visible());
}

TEST(ScreenFit, SizeForTheRoom) {
    const QSize layout(1168, 798);
    const int bar = 14;
    struct Case {
        QSize room, window;
    } cases[] = {
        {{1920, 1050}, {1168, 798}},      // fits: exactly the layout, no scroll bar
        {{1168, 798}, {1168, 798}},       // fits to the pixel
        {{1366, 744}, {1168 + bar, 744}}, // 1366 x 768: scrolls down, wide enough for the bar
        {{1280, 700}, {1168 + bar, 700}}, // 1920 x 1080 at 150 %
        {{1170, 700}, {1170, 700}},       // the vertical bar leaves too little width
        {{1000, 900}, {1000, 798 + bar}}, // scrolls sideways only
        {{1000, 600}, {1000, 600}},       // both ways
        {{20, 20}, {4 * bar, 4 * bar}},   // never smaller than room for the bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room.width());
        EXPECT_EQ(fittedWindowSize(layout, c.room, bar), c.window);
    }
}

TEST(ScreenFit, TitleBarStaysOnTheScreen) {
    const QRect screen(0, 0, 1280, 720);
    struct Case {
        QRect frame, available;
        QPoint at;
    } cases[] = {
        {{56, 100, 1168, 600}, screen, {56, 100}},                  // inside: left alone
        {{56, -39, 1168, 798}, screen, {56, 0}},                    // taller than the screen: top edge wins
        {{-30, 10, 400, 300}, screen, {0, 10}},                     // off the left
        {{1100, 600, 400, 300}, screen, {880, 420}},                // off the right and the bottom
        {{-50, -50, 2000, 2000}, screen, {0, 0}},                   // larger both ways
        {{1900, 30, 800, 600}, {1920, 24, 1920, 1056}, {1920, 30}}, // a second monitor with a panel
        {{1920, 0, 800, 600}, {1920, 24, 1920, 1056}, {1920, 24}},  // under the panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.x());
        EXPECT_EQ(clampedFramePosition(c.frame, c.available), c.at);
    }
}

TEST(ScreenFit, SmallScreenScrollsTheUnchangedLayout) {
    // The offscreen screen is narrower than the layout.
    Shown s(true);
    const QRect available = s.form->screen()->availableGeometry();
    ASSERT_LT(available.width(), 1168);
    EXPECT_TRUE(available.contains(s.form->frameGeometry())) << "the whole window is on the screen";
    auto* area = s.form->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->widget()->size(), QSize(1168, 798));
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    // Tab reaches a button of the bottom row and scrolls it into view; so does the scroll bar.
    auto* take = s.form->control("SRColorButton5");
    EXPECT_TRUE(take->visibleRegion().isEmpty());
    for (int i = 0; i < 100 && s.focus() != take; ++i)
        s.key(Qt::Key_Tab);
    ASSERT_EQ(s.focus(), take);
    EXPECT_FALSE(take->visibleRegion().isEmpty());
    // The scroll bars reach the far corner of the layout.
    auto* corner = s.form->control("SRColorButton4");
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(0);
    EXPECT_TRUE(corner->visibleRegion().isEmpty());
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum());
    EXPECT_EQ(corner->visibleRegion().boundingRect(), corner->rect());
}

TEST(ScreenFit, LargeScreenKeepsTheFixedWindow) {
    Shown s;
    auto* area = s.form->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_EQ(s.form->size(), QSize(1168, 798));
    EXPECT_EQ(area->viewport()->size(), QSize(1168, 798));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(area->widget()->mapTo(s.form.get(), QPoint(0, 0)), QPoint(0, 0));
}
