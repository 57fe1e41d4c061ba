/*
 * Checks the two thumbnail slots that the main window refreshes on timers: which screen area or
 * window each slot captures, what happens when a monitor, a show window or a capture is missing,
 * and how each refresh also replaces the picture in the shared enlarged view. The fixture builds a
 * red and a blue monitor plus a window that lets the timer capture at all, and ticks both slot
 * boxes, so tests read colours at chosen points of the thumbnail and enlarged pictures. Further
 * tests cover the monitor list entries, the window-title search, opening and closing the enlarged
 * view and the other presentation program's windows.
 */
#include "capture/thumbnails.h"
#include "fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;

namespace {

const QRgb Red = qRgb(255, 0, 0), Blue = qRgb(0, 0, 255), Green = qRgb(0, 255, 0), Yellow = qRgb(255, 255, 0);

QImage filled(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

struct Thumbs : ::testing::Test {
    test::FakePlatform fp;
    std::unique_ptr<Form1> form;

    void SetUp() override {
        // Left monitor red, right monitor blue.
        fp.screen.mons = {QRect(0, 0, 400, 300), QRect(400, 0, 200, 100)};
        fp.screen.desktop = filled(600, 300, Red);
        // Pixels from x 400 on, the second monitor's area, are blue.
        for (int y = 0; y < 300; ++y)
            for (int x = 400; x < 600; ++x)
                fp.screen.desktop.setPixel(x, y, Blue);
        // Without a window of this kind the timer captures nothing, as NoSlideShowWindowNoCapture
        // shows.
        fp.windows.wins.push_back({900, "screenClass", "", {0, 0, 400, 300}, {}});
        form = test::makeForm(fp);
        fp.log.lines.clear();
        // Each slot refreshes only while its box is ticked.
        check("1")->setChecked(true);
        check("2")->setChecked(true);
    }
    Thumbnails& t() { return *form->thumbnails; }
    QCheckBox* check(const char* n) {
        return form->control<QCheckBox>(("CheckBox" + QByteArray(n)).constData());
    }
    QLabel* shot(const char* suffix) {
        return form->control<QLabel>(("PowerPointShot" + QByteArray(suffix)).constData());
    }
    QListWidget* list(const char* suffix) {
        return form->control<QListWidget>(("MonitorListBox" + QByteArray(suffix)).constData());
    }
    QImage thumb(const char* suffix) {
        return shot(suffix)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage big() { return form->form2->bitmap(); }
    // The slot panel's show type; made here when the slot panel has not made it.
    QLabel* showType(const char* suffix) {
        const QString name = "LabelShowType" + QString::fromLatin1(suffix);
        if (auto* l = form->findChild<QLabel*>(name)) return l;
        // Parented to the slot's Controls panel, so findChild from the form finds it on the next
        // call.
        auto* l = new QLabel(form->control(("Controls" + QByteArray(suffix)).constData()));
        l->setObjectName(name);
        return l;
    }
    void setName(const char* suffix, const QString& name) {
        form->control<QLabel>(("Labelname" + QByteArray(suffix)).constData())->setText(name);
    }
};

} // namespace

// Each monitor gets one entry, numbered from 1 in the given order, with two spaces before its
// size; both slot lists get the same entries and start with nothing selected.
TEST(ThumbnailLists, MonitorEntries) {
    struct Case {
        std::vector<QRect> mons;
        QStringList entries;
    } cases[] = {
        {{QRect(0, 0, 1920, 1080)}, {"Display 1  1920x1080"}},
        {{QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)},
         {"Display 1  1920x1080", "Display 2  1280x1024"}},
        {{QRect(0, 0, 3840, 2160), QRect(3840, 0, 800, 600), QRect(0, 2160, 1024, 768)},
         {"Display 1  3840x2160", "Display 2  800x600", "Display 3  1024x768"}},
    };
    for (const auto& c : cases) {
        test::FakePlatform fp;
        fp.screen.mons = c.mons;
        auto form = test::makeForm(fp);
        for (const char* name : {"MonitorListBox001", "MonitorListBox002"}) {
            auto* l = form->control<QListWidget>(name);
            QStringList got;
            for (int i = 0; i < l->count(); ++i)
                got << l->item(i)->text();
            EXPECT_EQ(got, c.entries) << name;
            EXPECT_TRUE(l->selectedItems().isEmpty());
        }
    }
}

TEST_F(Thumbs, SelectionPicksTheMonitor) {
    struct Case {
        int row;
        QRect area;
        QRgb left, right;
    } cases[] = {
        {-1, QRect(0, 0, 600, 300), Red, Blue}, // nothing selected: all monitors
        {0, QRect(0, 0, 400, 300), Red, Red},
        {1, QRect(400, 0, 200, 100), Blue, Blue},
    };
    // The thumbnail is always 356x200 and the enlarged picture 710x400 whatever area is captured;
    // for the whole 600-wide desktop, thumbnail x 345 maps to about 345 * 600 / 356 = 581, inside
    // the blue monitor, and x 10 to about 17, inside the red one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        list("001")->clearSelection();
        if (c.row >= 0) list("001")->item(c.row)->setSelected(true);
        t().ScreenShotTimer001Timer();
        EXPECT_EQ(fp.screen.lastArea, c.area);
        const QImage small = thumb("001");
        ASSERT_EQ(small.size(), QSize(356, 200));
        EXPECT_EQ(small.pixel(10, 100), c.left);
        EXPECT_EQ(small.pixel(345, 100), c.right);
        ASSERT_EQ(big().size(), QSize(710, 400));
        EXPECT_EQ(big().pixel(10, 200), c.left);
        EXPECT_EQ(big().pixel(700, 200), c.right);
    }
    EXPECT_TRUE(fp.log.lines.isEmpty());
}

TEST_F(Thumbs, MissingMonitorOrFailedCaptureEmptiesTheThumbnailOnly) {
    list("001")->item(1)->setSelected(true);
    t().ScreenShotTimer001Timer();
    ASSERT_EQ(big().pixel(10, 10), Blue);

    fp.screen.mons.pop_back(); // the chosen monitor is gone
    t().ScreenShotTimer001Timer();
    EXPECT_TRUE(shot("001")->pixmap().isNull());
    // A missing monitor empties the thumbnail without logging and leaves the enlarged view's blue
    // picture.
    EXPECT_EQ(big().pixel(10, 10), Blue);
    EXPECT_TRUE(fp.log.lines.isEmpty());

    list("001")->clearSelection();
    t().ScreenShotTimer001Timer();
    ASSERT_FALSE(shot("001")->pixmap().isNull());
    fp.screen.fail = true;
    t().ScreenShotTimer001Timer();
    EXPECT_TRUE(shot("001")->pixmap().isNull());
    // Red comes from the all-monitors refresh above, so the failed capture left the enlarged view
    // alone while logging one line.
    EXPECT_EQ(big().pixel(10, 10), Red);
    EXPECT_EQ(fp.log.lines, QStringList{"choose monitor!!!"});
}

TEST_F(Thumbs, NoSlideShowWindowNoCapture) {
    t().ScreenShotTimer001Timer();
    const qint64 key = shot("001")->pixmap().cacheKey();
    fp.windows.wins.clear();
    const int captures = fp.screen.captures;
    t().ScreenShotTimer001Timer();
    EXPECT_EQ(fp.screen.captures, captures);
    // An unchanged cache key means the thumbnail pixmap was not even replaced.
    EXPECT_EQ(shot("001")->pixmap().cacheKey(), key);
}

TEST_F(Thumbs, ShowInAWindowTakesTheTopmostFrameWhoseTitleHoldsTheName) {
    // With "Deck!" appended the name sits at characters 250 to 253 of a 255-character title; with
    // "xxDeck" it ends at character 255, one past the first 255 that are searched.
    const QString longTitle = QString(250, u'x');
    struct Case {
        const char* what;
        QString name;
        std::vector<std::pair<QString, QRgb>> frames; // top first
        QRgb expected;                                // 0: thumbnail unchanged
    } cases[] = {
        {"topmost of two",
         "Deck.pptx",
         {{"Deck.pptx - Slides", Green}, {"Deck.pptx - Slides", Yellow}},
         Green},
        {"first match below others", "Deck.pptx", {{"Other.pptx", Green}, {"Deck.pptx", Yellow}}, Yellow},
        {"one letter", "a", {{"XYZ", Green}, {"banana", Yellow}}, Yellow},
        {"case matters", "deck.pptx", {{"Deck.pptx", Green}}, 0},
        {"empty name", "", {{"Deck.pptx", Green}}, 0},
        {"name within 255", "Deck", {{longTitle + "Deck!", Green}}, Green},
        {"name past 255", "Deck", {{longTitle + "xxDeck", Green}}, 0},
    };
    // A show type of Window makes slot 001 take its picture from a matching frame window instead
    // of the screen, which is why the capture count must not change.
    showType("001")->setText("Window");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fp.windows.wins.clear();
        // Ids rise in list order, the topmost frame first.
        WindowId id = 100;
        for (const auto& [title, colour] : c.frames)
            fp.windows.wins.push_back(
                {id++, "PPTFrameClass", title, {0, 0, 300, 200}, filled(300, 200, colour)});
        // Pre-filled blue, so a case with no match shows as an untouched thumbnail.
        shot("001")->setPixmap(QPixmap::fromImage(filled(356, 200, Blue)));
        setName("001", c.name);
        const int captures = fp.screen.captures;
        t().ScreenShotTimer001Timer();
        EXPECT_EQ(thumb("001").pixel(100, 100), c.expected ? c.expected : Blue);
        if (c.expected) {
            EXPECT_EQ(big().pixel(100, 100), c.expected);
        }
        EXPECT_EQ(fp.screen.captures, captures);
    }
}

TEST_F(Thumbs, SwitchAndBothSlotsIntoTheEnlargedView) {
    list("001")->item(0)->setSelected(true);
    list("002")->item(1)->setSelected(true);
    check("1")->setChecked(false);
    // With box 1 unticked the timer neither captures nor keeps a thumbnail.
    t().ScreenShotTimer001Timer();
    EXPECT_TRUE(shot("001")->pixmap().isNull());
    EXPECT_EQ(fp.screen.captures, 0);

    check("1")->setChecked(true);
    // Slot 001 shows the red monitor and slot 002 the blue one; alternating twice shows that the
    // enlarged view follows whichever slot refreshed last.
    for (int round = 0; round < 2; ++round) {
        t().ScreenShotTimer001Timer();
        EXPECT_EQ(big().pixel(5, 5), Red);
        t().ScreenShotTimer002Timer();
        EXPECT_EQ(big().pixel(5, 5), Blue);
    }
    EXPECT_EQ(thumb("001").pixel(5, 5), Red);
    EXPECT_EQ(thumb("002").pixel(5, 5), Blue);

    // Unticking empties that thumbnail at once; the enlarged view keeps its picture.
    check("2")->setChecked(false);
    EXPECT_TRUE(shot("002")->pixmap().isNull());
    EXPECT_FALSE(shot("001")->pixmap().isNull());
    EXPECT_EQ(big().pixel(5, 5), Blue);
    // A refresh of an unticked slot leaves its thumbnail empty.
    t().ScreenShotTimer002Timer();
    EXPECT_TRUE(shot("002")->pixmap().isNull());
}

TEST_F(Thumbs, EnlargedViewOpensOverTheMainWindowAndCloses) {
    Form2* view = form->form2;
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(view->windowFlags() & Qt::FramelessWindowHint);
    form->move(100, 50);
    form->show();
    auto* big = view->findChild<QWidget*>("PowerPointShotBig");
    ASSERT_NE(big, nullptr);
    for (const char* suffix : {"001", "002"}) {
        QTest::mouseClick(shot(suffix), Qt::LeftButton);
        ASSERT_TRUE(view->isVisible()) << suffix;
        EXPECT_FALSE(view->isModal());
        EXPECT_EQ(view->size(), QSize(710, 400));
        EXPECT_EQ(big->geometry(), QRect(0, 0, 710, 400));
        // Centred on the main window, within 2 pixels of summed x and y distance.
        EXPECT_LE((view->geometry().center() - form->geometry().center()).manhattanLength(), 2);
        // Right and middle clicks and other keys leave the view open; only Escape or a left click
        // on the picture closes it, one of each tried here.
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(big, b);
            EXPECT_TRUE(view->isVisible());
        }
        QTest::keyClick(view, Qt::Key_A);
        EXPECT_TRUE(view->isVisible());
        if (QByteArray(suffix) == "001")
            QTest::keyClick(view, Qt::Key_Escape);
        else
            QTest::mouseClick(big, Qt::LeftButton);
        EXPECT_FALSE(view->isVisible());
        form->move(300, 120); // centred again where the main window now is
    }
}

TEST_F(Thumbs, ImpressShowAndDocumentWindows) {
    fp.platform.program = PresentationProgram::Impress;
    list("001")->item(1)->setSelected(true);
    setName("001", "deck.pptx");
    // The stand-in's show window (in the fixture) is not Impress's: nothing is captured.
    t().ScreenShotTimer001Timer();
    EXPECT_EQ(fp.screen.captures, 0);
    // The office's hidden windows and the presenter console share the show's class.
    fp.windows.wins = {
        {901, "LibreOffice 7.4", "VCL ImplGetDefaultWindow", {}, {}},
        {902, "LibreOffice 7.4", "deck.pptx - LibreOffice Impress", {}, filled(300, 200, Yellow)}};
    // A hidden window and a document window of the show's class are not taken for the show, so
    // still nothing is captured.
    t().ScreenShotTimer001Timer();
    EXPECT_EQ(fp.screen.captures, 0);
    // Only once this third window of the class appears does the timer capture the screen.
    fp.windows.wins.push_back({903, "LibreOffice 7.4", "Presenting: deck", {400, 0, 600, 100}, {}});
    t().ScreenShotTimer001Timer();
    EXPECT_EQ(fp.screen.captures, 1);
    // The screen capture gives blue because the selected row is the second monitor.
    EXPECT_EQ(thumb("001").pixel(100, 100), Blue);

    // A show in a window: the document window, not the console titled alike nor the tip dialog.
    showType("001")->setText("Window");
    fp.windows.wins.push_back(
        {904, "libreoffice-impress", "Tip of the Day: deck.pptx", {}, filled(300, 200, Red)});
    fp.windows.wins.push_back(
        {905, "libreoffice-impress", "deck.pptx - LibreOffice Impress", {}, filled(300, 200, Green)});
    // The tip dialog's title also holds the name and it is listed first, yet the document window's
    // green picture is used.
    t().ScreenShotTimer001Timer();
    EXPECT_EQ(thumb("001").pixel(100, 100), Green);
    EXPECT_EQ(big().pixel(100, 100), Green);
}
