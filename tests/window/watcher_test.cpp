/*
 * Tests the watcher cycle on form->link that attaches to the presentation host, shows its version,
 * mirrors the open presentations in PPTListbox and starts a vanished host again. It also tests the
 * owner-drawn list painting and files dropped on the window. The Watcher fixture owns the fake
 * platform, the in-process host and the form, and disables the check timer so that a cycle runs
 * only when a test calls cycle(). quitInProcessHost replaces the running instance, and hostOf
 * returns whichever instance is current.
 */
#include "fixture.h"
#include "platform/interval_timer.h"
#include "powerpoint/powerpoint_application.h"
#include "powerpoint/powerpoint_link.h"
#include "slidehost/model/inprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using namespace lx;
using slidehost::Application;

// Lets gtest show QString values as quoted text in its failure messages.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Watcher {
    test::FakePlatform fp;
    std::shared_ptr<Application> host = slidehost::useInProcessHost(fp.automation);
    std::unique_ptr<Form1> form = test::makeForm(fp);

    Watcher() {
        // Cycles run when the test says so.
        form->findChild<IntervalTimer*>(QStringLiteral("CheckPowerPointTimer"))->setEnabled(false);
    }
    void cycle() { form->link->CheckPowerPointTimerTimer(); }
    bool shown(const char* name) const { return !form->control(name)->isHidden(); }
    QString text(const char* name) const { return form->control<QLabel>(name)->text(); }
    QColor colour(const char* name) const {
        return form->control<QLabel>(name)->palette().color(QPalette::WindowText);
    }
    QListWidget* list() const { return form->control<QListWidget>("PPTListbox"); }
    QStringList entries() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    // Asks the fake automation for its current host rather than using host, so the names follow a
    // host that the window started or filled itself.
    QStringList hostNames() const {
        QStringList out;
        // The names come back in the host's own order, which the list entries are compared
        // against.
        for (const auto& p : slidehost::hostOf(fp.automation)->presentations())
            out << p.name;
        return out;
    }
};

// Label1 turns red in the waiting display and light once a host is attached.
const QColor Red(0xFF, 0x00, 0x00);
const QColor Light(0xFC, 0xFC, 0xFC);

// The waiting display, apart from Panel1 which start-up leaves shown.
void expectWaitingControls(const Watcher& w) {
    EXPECT_EQ(w.text("Label1"), "Waiting for PowerPoint");
    EXPECT_EQ(w.colour("Label1"), Red);
    for (const char* hidden : {"Pptimage", "File_opened", "Label17", "PPTListbox", "PPTListboxLabel"})
        EXPECT_FALSE(w.shown(hidden)) << hidden;
    EXPECT_EQ(w.list()->count(), 0);
}

} // namespace

// Follows the display from start-up, through attaching with no presentations open, to one and then
// three open presentations.
TEST(Watcher, StartThenAttachedDisplayFollowsTheOpenPresentations) {
    Watcher w;
    expectWaitingControls(w);
    EXPECT_TRUE(w.shown("Panel1"));
    EXPECT_EQ(w.text("Label33"),
              "Open presentations in the PowerPont window or drag *.ppt* files from explorer over here...");
    EXPECT_EQ(w.text("PPTListboxLabel"),
              "Right click in the PowerPoint list on the left for actions - or drag & "
              "drop ppt items down to the 2 panels below.");
    EXPECT_EQ(w.list()->toolTip(), "Right click to menu or drag and drop to panels below");
    EXPECT_FALSE(w.form->link->PowerPointApplication1()->connected());

    // Attached with nothing open: the list keeps its (hidden) state.
    w.cycle();
    EXPECT_EQ(w.text("Label1"), "PowerPoint 2016, 2019, 365");
    EXPECT_EQ(w.colour("Label1"), Light);
    EXPECT_TRUE(w.shown("Pptimage"));
    EXPECT_TRUE(w.shown("Panel1"));
    for (const char* hidden : {"File_opened", "Label17", "PPTListbox", "PPTListboxLabel"})
        EXPECT_FALSE(w.shown(hidden)) << hidden;
    // The event component is connected to this host's instance only after the first cycle.
    EXPECT_EQ(w.form->link->PowerPointApplication1()->connectedInstance(), w.host->instanceId());

    w.host->addPresentation("Quarterly.pptx", 3);
    w.cycle();
    EXPECT_EQ(w.entries(), QStringList{"Quarterly.pptx"});
    for (const char* visible : {"File_opened", "Label17", "PPTListbox", "PPTListboxLabel"})
        EXPECT_TRUE(w.shown(visible)) << visible;
    // One file gives the singular text; with three the label reads "3 files open".
    EXPECT_EQ(w.text("Label17"), "1 file open");

    w.host->addPresentation("Keynote.ppsx", 5);
    w.host->addPresentation("Quarterly.pptx", 2); // duplicates stay
    w.cycle();
    EXPECT_EQ(w.entries(), (QStringList{"Quarterly.pptx", "Keynote.ppsx", "Quarterly.pptx"}));
    EXPECT_EQ(w.text("Label17"), "3 files open");
    // Any unexpected log lines are joined into the failure message.
    EXPECT_TRUE(w.fp.log.lines.isEmpty()) << w.fp.log.lines.join('|').toStdString();
}

// Only the exact version strings map to names; "13.0", "16", a trailing space and the empty string
// all give "PowerPoint " with its trailing space. A single window is reused, and the colour stays
// light in every case.
TEST(Watcher, VersionTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"10.0", "PowerPoint XP"},   {"11.0", "PowerPoint 2003"}, {"12.0", "PowerPoint 2007"},
        {"14.0", "PowerPoint 2010"}, {"15.0", "PowerPoint 2013"}, {"16.0", "PowerPoint 2016, 2019, 365"},
        {"13.0", "PowerPoint "},     {"16", "PowerPoint "},       {"16.0 ", "PowerPoint "},
        {"", "PowerPoint "},
    };
    Watcher w;
    for (const auto& [version, label] : cases) {
        w.host->setVersion(QString::fromLatin1(version));
        w.cycle();
        EXPECT_EQ(w.text("Label1"), label) << version;
        EXPECT_EQ(w.colour("Label1"), Light) << version;
    }
}

TEST(Watcher, ListIsRebuiltOnlyWhenTheCollectionChanged) {
    Watcher w;
    const int a = w.host->addPresentation("a.pptx", 1);
    w.host->addPresentation("b.pptx", 1);
    const int c = w.host->addPresentation("c.pptx", 1);
    w.cycle();
    ASSERT_EQ(w.entries(), (QStringList{"a.pptx", "b.pptx", "c.pptx"}));
    // The slot positions are set directly, without binding anything, to check that rebuilding the
    // list leaves them alone.
    w.form->PrimaryIndex = 0;
    w.form->SecondaryIndex = 2;

    // Unchanged: the very same entries, the selection kept.
    w.list()->setCurrentRow(1);
    // The same item pointer after the cycle proves that the list was not rebuilt.
    QListWidgetItem* before = w.list()->item(1);
    w.cycle();
    EXPECT_EQ(w.list()->item(1), before);
    EXPECT_TRUE(before->isSelected());

    // The changes build on each other: reopening a moves it last (b, c, a); replacing c with C
    // counts as a change even though only the letter case differs (b, a, C); adding d changes the
    // count.
    struct Change {
        const char* what;
        std::function<void()> apply;
        QStringList expected;
    } changes[] = {
        {"order",
         [&] {
             w.host->close(a);
             w.host->addPresentation("a.pptx", 1);
         },
         {"b.pptx", "c.pptx", "a.pptx"}},
        {"name (letter case)",
         [&] {
             w.host->close(c);
             w.host->addPresentation("C.pptx", 1);
         },
         {"b.pptx", "a.pptx", "C.pptx"}},
        {"count", [&] { w.host->addPresentation("d.pptx", 1); }, {"b.pptx", "a.pptx", "C.pptx", "d.pptx"}},
    };
    for (auto& change : changes) {
        w.list()->setCurrentRow(1);
        change.apply();
        w.cycle();
        EXPECT_EQ(w.entries(), change.expected) << change.what;
        // A rebuild clears the selection made just before it.
        EXPECT_TRUE(w.list()->selectedItems().isEmpty()) << change.what;
        // The slot colours stay on their positions.
        EXPECT_EQ(w.form->PrimaryIndex, 0);
        EXPECT_EQ(w.form->SecondaryIndex, 2);
    }
}

// After the last presentation closes, the list stays visible but empty, while the file count and
// its label are hidden.
TEST(Watcher, ClosingTheLastPresentationLeavesAnEmptyVisibleList) {
    Watcher w;
    const int id = w.host->addPresentation("Only.pptx", 2);
    w.cycle();
    ASSERT_TRUE(w.shown("Label17"));
    w.host->close(id);
    w.cycle();
    EXPECT_EQ(w.list()->count(), 0);
    EXPECT_TRUE(w.shown("PPTListbox"));
    EXPECT_TRUE(w.shown("PPTListboxLabel"));
    EXPECT_FALSE(w.shown("File_opened"));
    EXPECT_FALSE(w.shown("Label17"));
    EXPECT_TRUE(w.shown("Pptimage"));
}

TEST(Watcher, HostGoneIsStartedAgainInTheSameCycleAndEventsComeFromTheNewOne) {
    Watcher w;
    w.host->addPresentation("Talk.pptx", 4);
    w.cycle();
    // Pixmaps are put on both thumbnails so the test can check that the restart clears them.
    w.form->control<QLabel>("PowerPointShot001")->setPixmap(QPixmap(8, 8));
    w.form->control<QLabel>("PowerPointShot002")->setPixmap(QPixmap(8, 8));

    slidehost::quitInProcessHost(w.fp.automation);
    w.cycle();
    auto fresh = slidehost::hostOf(w.fp.automation);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, w.host);
    // Exactly one start of a new instance, logged as E0 and then "PowerPointApp restarted".
    EXPECT_EQ(w.fp.automation.starts, 1);
    EXPECT_TRUE(fresh->visible());
    EXPECT_EQ(w.form->PowerPointApp.host(), fresh);
    EXPECT_EQ(w.fp.log.lines, (QStringList{"-----------> E0", "-----------> PowerPointApp restarted"}));
    // Waiting display, left again in the same cycle.
    EXPECT_FALSE(w.shown("PPTListbox"));
    EXPECT_EQ(w.list()->count(), 0);
    EXPECT_FALSE(w.shown("PPTListboxLabel"));
    EXPECT_FALSE(w.shown("File_opened"));
    EXPECT_FALSE(w.shown("Label17"));
    EXPECT_TRUE(w.form->control<QLabel>("PowerPointShot001")->pixmap().isNull());
    EXPECT_TRUE(w.form->control<QLabel>("PowerPointShot002")->pixmap().isNull());
    EXPECT_TRUE(w.shown("Pptimage"));
    EXPECT_TRUE(w.shown("Panel1"));
    EXPECT_EQ(w.text("Label1"), "PowerPoint 2016, 2019, 365");

    // The event component follows the new instance.
    EXPECT_EQ(w.form->link->PowerPointApplication1()->connectedInstance(), fresh->instanceId());
    // A show started on the new instance lights DaClick, so events now come from that instance.
    const int id = fresh->addPresentation("Fresh.pptx", 3);
    ASSERT_FALSE(w.shown("DaClick"));
    fresh->runShow(id);
    EXPECT_TRUE(w.shown("DaClick"));

    // The next cycle fills the list from the new instance.
    w.cycle();
    EXPECT_EQ(w.entries(), QStringList{"Fresh.pptx"});
}

// While no instance can start, each cycle logs E0 and the failure, and the display waits with
// Panel1 hidden, unlike at start-up.
TEST(Watcher, HostThatCannotBeStartedIsTriedEverySecond) {
    Watcher w;
    w.cycle();
    w.fp.automation.canStart = false;
    slidehost::quitInProcessHost(w.fp.automation);
    w.cycle();
    w.cycle();
    expectWaitingControls(w);
    EXPECT_FALSE(w.shown("Panel1"));
    EXPECT_EQ(w.fp.log.lines, (QStringList{"-----------> E0", "-----------> Failed to restart PowerPoint",
                                           "-----------> E0", "-----------> Failed to restart PowerPoint"}));

    // Once a start succeeds, a single cycle brings back the attached display.
    w.fp.automation.canStart = true;
    w.cycle();
    EXPECT_TRUE(w.shown("Panel1"));
    EXPECT_TRUE(w.shown("Pptimage"));
    EXPECT_EQ(w.text("Label1"), "PowerPoint 2016, 2019, 365");
    EXPECT_EQ(w.fp.log.lines.last(), "-----------> PowerPointApp restarted");
}

// While the host is busy the version label keeps its old text even though the version changed to
// 15.0, and the list stays as it was. The file count is hidden, and exactly one "Error: " line
// with a non-empty message is logged.
TEST(Watcher, BusyHostKeepsTheListAndLogsTheFailure) {
    Watcher w;
    w.host->addPresentation("a.pptx", 1);
    w.host->addPresentation("b.pptx", 1);
    w.cycle();
    w.host->setVersion("15.0");
    w.host->setBusy(true);
    w.cycle();
    EXPECT_EQ(w.text("Label1"), "PowerPoint 2016, 2019, 365");
    EXPECT_EQ(w.entries(), (QStringList{"a.pptx", "b.pptx"}));
    EXPECT_TRUE(w.shown("PPTListbox"));
    EXPECT_TRUE(w.shown("Pptimage"));
    EXPECT_FALSE(w.shown("File_opened"));
    EXPECT_FALSE(w.shown("Label17"));
    ASSERT_EQ(w.fp.log.lines.size(), 1);
    EXPECT_TRUE(w.fp.log.lines[0].startsWith("Error: ")) << w.fp.log.lines[0].toStdString();
    EXPECT_GT(w.fp.log.lines[0].size(), 7);

    // Once the host is no longer busy, the next cycle shows the new version and the file count.
    w.host->setBusy(false);
    w.cycle();
    EXPECT_EQ(w.text("Label1"), "PowerPoint 2013");
    EXPECT_EQ(w.text("Label17"), "2 files open");
}

namespace {
// An instance that answers calls but raises no events.
struct SilentHost : AutomationHost {
    // Every call answers with an empty Variant.
    Variant invoke(const QString&, CallKind, const QString&, const QList<Variant>&) override { return {}; }
    QString instanceId() const override { return QStringLiteral("silent"); }
};
} // namespace

// With this instance running, the event connection fails, so the display waits with Panel1 hidden
// and the log reads E1.
TEST(Watcher, FailingEventConnectionEntersTheWaitingDisplay) {
    Watcher w;
    w.fp.automation.running = std::make_shared<SilentHost>();
    w.cycle();
    expectWaitingControls(w);
    EXPECT_FALSE(w.shown("Panel1"));
    EXPECT_EQ(w.fp.log.lines, QStringList{"-----------> E1"});
}

TEST(PresentationList, OwnerDrawnEntries) {
    Watcher w;
    for (const char* name : {"first.pptx", "second.pptx", "third.pptx", "fourth.pptx"})
        w.host->addPresentation(name, 1);
    w.cycle();
    w.form->show();
    // Row 1 is selected, so its background is the lighter 0x6F grey; the other rows use 0x31.
    w.list()->setCurrentRow(1);

    // Rows use orange for the primary position, yellow for the secondary and silver otherwise; -1
    // marks no position.
    struct Case {
        int primary, secondary;
        QColor rowText[4];
    } cases[] = {
        {0, 2, {{0xFF, 0x80, 0x00}, {0xC0, 0xC0, 0xC0}, {0xFF, 0xFF, 0x00}, {0xC0, 0xC0, 0xC0}}},
        // The secondary colour wins when both slots hold the same position.
        {3, 3, {{0xC0, 0xC0, 0xC0}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xC0, 0xC0}, {0xFF, 0xFF, 0x00}}},
        {-1, -1, {{0xC0, 0xC0, 0xC0}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xC0, 0xC0}}},
    };
    for (const auto& c : cases) {
        w.form->PrimaryIndex = c.primary;
        w.form->SecondaryIndex = c.secondary;
        // Grabs the viewport as painted, so the checks see the owner drawing itself.
        const QImage img = w.list()->viewport()->grab().toImage();
        for (int row = 0; row < 4; ++row) {
            const QRect r = w.list()->visualItemRect(w.list()->item(row));
            // Rows are 20 pixels high and stacked from the top: row n starts at n × 20.
            EXPECT_EQ(r.height(), 20);
            EXPECT_EQ(r.top(), row * 20);
            const QColor back = row == 1 ? QColor(0x6F, 0x6F, 0x6F) : QColor(0x31, 0x31, 0x31);
            // The background is sampled 2 pixels from the right edge, halfway down the row, where
            // no text is drawn.
            EXPECT_EQ(img.pixelColor(r.right() - 2, r.top() + 10), back) << row;
            // Text: in the top part of the row, starting at 2 pixels from the left, in the row's colour.
            int textPixels = 0, leftmost = r.width();
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = 0; x < r.width(); ++x) {
                    const QColor px = img.pixelColor(x, y);
                    if (px == c.rowText[row]) ++textPixels;
                    if (px != back) leftmost = std::min(leftmost, x);
                }
            EXPECT_GT(textPixels, 5) << "row " << row << " primary " << c.primary;
            EXPECT_GE(leftmost, 2) << row;
            EXPECT_LE(leftmost, 5) << row;
        }
    }
    // Background below the entries.
    const QImage img = w.list()->viewport()->grab().toImage();
    // Four rows end at y = 80, so y = 120 lies below the entries and must show the list
    // background.
    EXPECT_EQ(img.pixelColor(300, 120), QColor(0x31, 0x31, 0x31));
}

namespace {
QString fixture(const char* name) {
    // Fixtures are read from the fixtures folder next to the test sources.
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/fixtures/") + QLatin1String(name);
}
// Dropped anywhere on the window (by default on the presentation band), as a file manager drags:
// the files as URLs and, when `alsoText`, their paths as text too.
void drop(Form1& form, const QStringList& paths, const char* on = "Panel21", bool alsoText = false) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    if (alsoText) mime.setText(paths.join(u'\n'));
    QWidget* target = form.control(on);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // The window must accept the drag-enter, or no drop follows; ASSERT_TRUE ends this helper
    // early when it fails.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent ev(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &ev);
}
} // namespace

// Drops five files in which one has a refused extension, and checks that the others still open in
// order and that the refused one is reported once.
TEST(DroppedFiles, RefusedFileInTheMiddleDoesNotStopTheOthers) {
    Watcher w;
    QTemporaryDir dir;
    const QString plain = fixture("lo74-plain-3-slides.pptx");
    QStringList files;
    // Letter case in the extension does not matter: TWO.PPTX and four.Pptx open, and notes.txt is
    // refused by its name although it holds presentation data.
    for (const char* name : {"one.pptx", "TWO.PPTX", "notes.txt", "three.ppsx", "four.Pptx"}) {
        files << dir.filePath(QLatin1String(name));
        ASSERT_TRUE(QFile::copy(plain, files.last())) << name;
    }
    // Pending events run between two files.
    QStringList seenAfterFirst;
    // The zero-delay callback runs when pending events are processed; seeing only one.pptx shows
    // that this happens after the first file and before the second.
    QTimer::singleShot(0, w.form.get(), [&] { seenAfterFirst = w.hostNames(); });

    drop(*w.form, files);
    EXPECT_EQ(w.hostNames(), (QStringList{"one.pptx", "TWO.PPTX", "three.ppsx", "four.Pptx"}));
    EXPECT_EQ(seenAfterFirst, QStringList{"one.pptx"});
    ASSERT_EQ(w.fp.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.fp.dialogs.shown[0].kind, "message");
    EXPECT_EQ(w.fp.dialogs.shown[0].text, dir.filePath("notes.txt") + " is not accepted");

    // A cycle afterwards lists exactly what the host has open.
    w.cycle();
    EXPECT_EQ(w.entries(), w.hostNames());
}

TEST(DroppedFiles, TextFieldsLeaveTheDropToTheWindow) {
    Watcher w;
    QTemporaryDir dir;
    QStringList opened;
    // Each field in turn receives a drop carrying both URLs and text, and must not take the text.
    for (const char* field : {"Edit1", "Edit2", "Filedir", "HotKey1", "HotKey3"}) {
        SCOPED_TRACE(field);
        const QString file = dir.filePath(QLatin1String(field) + QStringLiteral(".pptx"));
        ASSERT_TRUE(QFile::copy(fixture("lo74-plain-3-slides.pptx"), file));
        auto* edit = w.form->control<QLineEdit>(field);
        edit->setEnabled(true); // the hotkey editors take input only while the hotkeys are off
        const QString before = edit->text();
        drop(*w.form, {file}, field, true);
        EXPECT_EQ(edit->text(), before);
        opened << QFileInfo(file).fileName();
        // The window opens each dropped file, so the host names grow by one per field.
        EXPECT_EQ(w.hostNames(), opened);
    }
    // Nothing changed, so no section is marked unsaved.
    for (const char* marker : {"Image1", "Image2", "Image4"})
        EXPECT_TRUE(w.form->control(marker)->isHidden()) << marker;
    EXPECT_TRUE(w.fp.dialogs.shown.empty());

    // A refused file dropped on a field is refused by the window, as anywhere else.
    drop(*w.form, {dir.filePath("notes.txt")}, "Filedir", true);
    ASSERT_EQ(w.fp.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.fp.dialogs.shown[0].text, dir.filePath("notes.txt") + " is not accepted");
}

// The broken file stops the drop: later.pptx and refused.odp are never tried, so there is no "not
// accepted" message, only one error dialog titled with the window's name.
TEST(DroppedFiles, OpenFailureEndsTheDropAndIsReported) {
    Watcher w;
    QTemporaryDir dir;
    const QString good = dir.filePath("good.pptx"), bad = dir.filePath("broken.pptx"),
                  later = dir.filePath("later.pptx");
    ASSERT_TRUE(QFile::copy(fixture("lo74-plain-3-slides.pptx"), good));
    ASSERT_TRUE(QFile::copy(fixture("lo74-plain-3-slides.pptx"), later));
    QFile junk(bad);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a presentation");
    junk.close();

    drop(*w.form, {good, bad, later, dir.filePath("refused.odp")});
    EXPECT_EQ(w.hostNames(), QStringList{"good.pptx"});
    ASSERT_EQ(w.fp.dialogs.shown.size(), 1u);
    EXPECT_EQ(w.fp.dialogs.shown[0].kind, "error");
    EXPECT_EQ(w.fp.dialogs.shown[0].title, "Lecternix Control V3.1");
    EXPECT_FALSE(w.fp.dialogs.shown[0].text.isEmpty());
}
