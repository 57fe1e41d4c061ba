/*
 * Drives the screenshot section of the main window on fake services: each test sets a folder text,
 * clicks the take button and checks the written PNG, the status label, the sound, the dialogs and
 * the log. The fixture fixes the clock, so every shot gets the same file name, and gives the fake
 * screen two monitors and a patterned desktop that a file read back can be compared with pixel for
 * pixel. Other tests cover the section's layout, the compression slider, the folder picker and
 * which folders get opened.
 */
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;

namespace {

const QDateTime Clock(QDate(2024, 3, 7), QTime(14, 5, 9, 42));
// Expected file name for the fixed clock; its 42 milliseconds appear as the four digits 0042.
const QString Name = QStringLiteral("Shot 2024-03-07 14.05.09.0042.png");

// Two monitors side by side, the left one left of the origin, with a pattern to find again.
QImage pattern(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x & 255, y & 255, (x / 7 + y / 5) & 255));
    return img;
}

struct Shots : ::testing::Test {
    test::FakePlatform fp;
    std::unique_ptr<Form1> form;
    QTemporaryDir dir;

    void SetUp() override {
        fp.paths.clock = Clock;
        // The left monitor spans x -320 to 0 and the right 0 to 400, so together they are 720 wide
        // and, by the taller one, 240 high, the size of the desktop image below.
        fp.screen.mons = {QRect(-320, 0, 320, 200), QRect(0, 0, 400, 240)};
        fp.screen.desktop = pattern(720, 240);
        form = test::makeForm(fp);
        // Start-up may already log or show dialogs; clearing both lets each test's checks see only
        // its own actions.
        fp.log.lines.clear();
        fp.dialogs.shown.clear(); // start-up finds no presentation program here
    }
    QLineEdit* folder() { return form->control<QLineEdit>("Filedir"); }
    QString status() { return form->control<QLabel>("Label14")->text(); }
    void take() { form->control<QPushButton>("SRColorButton5")->click(); }
};

} // namespace

TEST_F(Shots, SectionControls) {
    struct Case {
        const char* name;
        QRect place;
        const char* text;
    } cases[] = {
        {"SRColorButton5", {128, 6, 120, 19}, "Take screenshot now"},
        {"SRColorButton6", {128, 27, 120, 19}, "Open folder"},
        {"Label10", {5, 49, 101, 16}, "Screenshot folder"},
        {"SRColorButton4", {250, 48, 21, 21}, "Set"},
        {"Label13", {5, 77, 112, 32}, "Compression level  (0 = best quality)"},
        {"Label15", {253, 81, 11, 24}, "0"},
        {"ScreenShotImage", {277, -1, 241, 136}, ""},
    };
    for (const auto& c : cases) {
        auto* w = form->control(c.name);
        EXPECT_EQ(w->geometry(), c.place) << c.name;
        EXPECT_EQ(w->parentWidget()->objectName(), "Panel16") << c.name;
        // Each listed control is a label or a push button, so the text comes from whichever cast
        // succeeds.
        const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                      : qobject_cast<QPushButton*>(w)->text();
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    }
    EXPECT_EQ(form->control("SRColorButton5")->toolTip(),
              "This will copy the entire desktop to a file in the specified folder");
    EXPECT_EQ(form->control<QLabel>("Label15")->font().pixelSize(), 20);
    EXPECT_TRUE(form->control<QLabel>("Label14")->font().underline());
    EXPECT_EQ(form->control<QSlider>("TrackBar1")->tickPosition(), QSlider::TicksBothSides);
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(form->control<QLabel>("ScreenShotImage")->pixmap().isNull());
}

TEST_F(Shots, WritesTheWholeDesktopIntoANewFolder) {
    struct Case {
        const char* what;
        QString folderText; // below the temporary folder
        QString path;
        int depth;
        QImage desktop;
    } cases[] = {
        {"nested, missing parents", "/a/b/c", "/a/b/c/" + Name, 24, pattern(720, 240)},
        {"trailing separator", "/d/", "/d//" + Name, 24, pattern(720, 240)},
        {"palette screen", "/e", "/e/" + Name, 8, pattern(720, 240).convertToFormat(QImage::Format_Indexed8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the sound list is reset per case; the log is not, so the check below also proves
        // that earlier cases logged nothing.
        fp.sound.played.clear();
        fp.screen.bitsPerPixel = c.depth;
        fp.screen.desktop = c.desktop;
        folder()->setText(dir.path() + c.folderText);
        take();
        // The folder text is joined to the name with one separator as it stands, so a trailing
        // separator gives a double one.
        EXPECT_EQ(form->LastScreenshotPath, dir.path() + c.path);
        EXPECT_EQ(status(), "Created " + Name);
        EXPECT_EQ(fp.sound.played, QStringList{"SND_BOO"});
        EXPECT_TRUE(fp.dialogs.shown.empty());
        EXPECT_TRUE(fp.log.lines.isEmpty()) << fp.log.lines.join(u'|').toStdString();
        QFile file(form->LastScreenshotPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray png = file.readAll();
        // The PNG signature (8 bytes), chunk length (4), chunk type (4), width (4), height (4) and
        // bit depth (1) put the header's colour type at byte 25.
        EXPECT_EQ(png[25], c.depth <= 8 ? 3 : 2); // colour type: palette or truecolour
        const QImage read = QImage::fromData(png, "PNG");
        EXPECT_EQ(read.size(), QSize(720, 240));
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
                  c.desktop.convertToFormat(QImage::Format_RGB32));
        const QPixmap preview = form->control<QLabel>("ScreenShotImage")->pixmap();
        // The preview takes the label's 241x136 size rather than the desktop's 3:1 shape.
        EXPECT_EQ(preview.size(), QSize(241, 136));
    }
}

TEST_F(Shots, SameMillisecondReplacesTheFile) {
    folder()->setText(dir.path());
    take();
    // Both takes share the fixed clock's name, so the red desktop must replace the first file
    // rather than add a second.
    fp.screen.desktop.fill(Qt::red);
    take();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{Name});
    EXPECT_EQ(QImage(dir.filePath(Name)).pixel(0, 0), qRgb(255, 0, 0));
}

TEST_F(Shots, EmptyFolderTextStopsBeforeAnything) {
    folder()->setText(dir.path());
    take();
    const QString lastPath = form->LastScreenshotPath;
    const qint64 previewKey = form->control<QLabel>("ScreenShotImage")->pixmap().cacheKey();
    fp.sound.played.clear();
    // The capture count shows below whether the empty folder is caught before the screen is read.
    const int captures = fp.screen.captures;

    folder()->clear();
    take();
    ASSERT_EQ(fp.dialogs.shown.size(), 1u);
    EXPECT_EQ(fp.dialogs.shown[0].kind, "error");
    EXPECT_EQ(fp.dialogs.shown[0].title, "Lecternix Control V3.1");
    EXPECT_EQ(fp.dialogs.shown[0].text, "Unable to create directory.");
    // The earlier path, status and preview stay, so the refusal changes nothing visible but the
    // dialog.
    EXPECT_EQ(form->LastScreenshotPath, lastPath);
    EXPECT_EQ(status(), "Created " + Name);
    EXPECT_EQ(form->control<QLabel>("ScreenShotImage")->pixmap().cacheKey(), previewKey);
    EXPECT_TRUE(fp.sound.played.isEmpty());
    EXPECT_EQ(fp.screen.captures, captures);
}

// A failed write or capture is reported as not saved, without the sound.
TEST_F(Shots, FailureIsNotReportedAsCreated) {
    // An empty regular file, so a folder at or below its path cannot be created.
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        const char* what;
        QString folderText;
        bool captureFails;
        const char* reason; // the system's, or the capture's
    } cases[] = {
        {"folder below a file", dir.filePath("plain/shots"), false, "not a directory"},
        {"folder is a file", dir.filePath("plain"), false, "not a directory"},
        {"capture fails", dir.filePath("ok"), true, "capture failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fp.log.lines.clear();
        fp.screen.fail = c.captureFails;
        folder()->setText(c.folderText);
        take();
        // The path is recorded even when nothing is written, built as folder text plus separator
        // plus name.
        EXPECT_EQ(form->LastScreenshotPath, c.folderText + "/" + Name);
        EXPECT_EQ(status(), "Not saved: " + Name + " (" + c.reason + ")");
        EXPECT_TRUE(fp.sound.played.isEmpty());
        EXPECT_EQ(fp.log.lines, QStringList{"e1 "});
        EXPECT_TRUE(fp.dialogs.shown.empty());
        EXPECT_FALSE(QFile::exists(form->LastScreenshotPath));
    }
}

TEST_F(Shots, CompressionSliderAndLevel) {
    folder()->setText(dir.path());
    auto* slider = form->control<QSlider>("TrackBar1");
    auto* marker = form->control("Image4");
    marker->hide();
    slider->setValue(9);
    EXPECT_EQ(form->control<QLabel>("Label15")->text(), "9");
    EXPECT_TRUE(marker->isVisibleTo(form.get()));
    take();
    const qint64 small = QFileInfo(dir.filePath(Name)).size();
    slider->setValue(0);
    EXPECT_EQ(form->control<QLabel>("Label15")->text(), "0");
    take();
    // The fixed clock makes the level-0 shot overwrite the level-9 one, so the size read here is
    // the new file's; level 9 must give the smaller file.
    EXPECT_LT(small, QFileInfo(dir.filePath(Name)).size());
}

TEST_F(Shots, FolderPickerAndOpeningFolders) {
    folder()->setText("/old");
    // An empty answer acts as a cancelled picker, which must leave the folder text alone.
    fp.dialogs.folderAnswer.reset();
    form->control<QPushButton>("SRColorButton4")->click();
    EXPECT_EQ(folder()->text(), "/old");
    fp.dialogs.folderAnswer = QStringLiteral("/chosen/folder");
    form->control<QPushButton>("SRColorButton4")->click();
    EXPECT_EQ(folder()->text(), "/chosen/folder");

    // The folder text is one argument as it stands: quotes and shell characters stay text.
    auto* label = form->control<QLabel>("Label14");
    // Clicking the status label opens the last screenshot's folder; before any shot there is none,
    // which gives the empty first entry below.
    QTest::mouseClick(label, Qt::LeftButton);
    folder()->setText(R"(/tmp/x" ; touch /tmp/pwned ; ")");
    form->control<QPushButton>("SRColorButton6")->click();
    folder()->setText(dir.path() + "/s");
    take();
    QTest::mouseClick(label, Qt::LeftButton);
    // Order: the label's empty folder, the button's raw text, then the label again with the new
    // shot's folder, ending in a separator.
    EXPECT_EQ(fp.shell.opened, (QStringList{"", R"(/tmp/x" ; touch /tmp/pwned ; ")", dir.path() + "/s/"}));
}
