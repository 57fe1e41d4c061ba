// The application shell: start-up end state, exit paths, tray, info panel, focus sink, failure report.
#include "app/app_shell.h"
#include "app/artwork.h"
#include "app/companion.h"
#include "app/widgets.h"
#include "fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace lx;

namespace {

// Expected window title; dialog titles, the window title and the application display name are all
// compared against it.
const QString Title = QStringLiteral("Lecternix Control V3.1");

// A host that answers nothing; enough for attaching.
struct SilentHost : AutomationHost {
    // Every call throws AutomationError naming the member. Attaching therefore succeeds, but any
    // later call through this host fails with "Unknown name: " followed by the member.
    Variant invoke(const QString&, CallKind, const QString& member, const QList<Variant>&) override {
        throw AutomationError(QStringLiteral("Unknown name: ") + member);
    }
    QString instanceId() const override { return QStringLiteral("silent"); }
};

// Bundles a platform, the form built on it and a count of quit requests, so each test or case
// constructs its own independent window.
struct Window {
    test::FakePlatform fp;
    std::unique_ptr<Form1> form;
    int quits = 0;

    // With hostRunning false, automation.running is left unset, and the form's attach then fails.
    // Non-empty storedSettings are written to the ini path before the form exists, so start-up
    // reads them.
    explicit Window(bool hostRunning = true, const QByteArray& storedSettings = {}) {
        if (hostRunning) fp.automation.running = std::make_shared<SilentHost>();
        if (!storedSettings.isEmpty()) {
            // mkpath creates every missing level of the Lecternix folder under documents, because
            // the open below fails if the folder is absent.
            QDir().mkpath(QFileInfo(iniPath()).path());
            QFile ini(iniPath());
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write(storedSettings);
        }
        // This must come after the settings write, since the form reads its settings while it is
        // built.
        form = test::makeForm(fp);
        // Replaces the shell's quit hook with a counter, so a test can check how many exits were
        // requested.
        form->shell->requestQuit = [this] { ++quits; };
    }
    void show() {
        form->show();
        // Visibility, hover and focus checks that follow need an exposed window, so the test stops
        // here if it never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Tests check whether this file exists to see whether anything was saved.
    QString iniPath() const { return fp.paths.documents + QStringLiteral("/Lecternix/Lecternix.ini"); }
    // Scans the whole hotkey call log and counts only "unregister" entries. For example, seven
    // registers followed by seven unregisters gives 7.
    int unregistered() const {
        int n = 0;
        for (const auto& c : fp.hotkeys.calls)
            n += c.what == "unregister";
        return n;
    }
    QAction* item(const char* name) const { return form->control<QAction>(name); }
};

// Renders a label's pixmap to an image, so two pictures can be compared pixel for pixel with ==.
QImage pixels(QLabel* l) {
    return l->pixmap().toImage();
}

} // namespace

// Each case writes different settings and then checks the start-up state. Only InitialInfo=1 hides
// the info panel; an empty file or InitialInfo=0 leaves it shown. Start-up opens no dialog.
TEST(Shell, StartupEndState) {
    struct Case {
        const char* stored;
        bool infoShown;
    } cases[] = {
        {"", true}, {"[PowerPoint]\nInitialInfo=0\n", true}, {"[PowerPoint]\nInitialInfo=1\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Window s(true, c.stored);
        // isVisibleTo the form is used rather than isVisible because the window is never shown in
        // this test, so isVisible would be false for every child.
        EXPECT_EQ(s.form->control("InfoPanel")->isVisibleTo(s.form.get()), c.infoShown);
        EXPECT_TRUE(s.fp.dialogs.shown.empty());
        EXPECT_FALSE(s.form->PowerPointApp.isNull());
        EXPECT_EQ(s.form->windowTitle(), Title);
        EXPECT_EQ(QApplication::applicationDisplayName(), Title);
        EXPECT_EQ(s.form->centralWidget()->size(), QSize(1168, 798));
        // Start-up registers seven hotkeys; the exit test expects ids 1 to 7 to be unregistered
        // when the window closes.
        EXPECT_EQ(s.fp.hotkeys.registered.size(), 7u);
        // The tray icon exists only while the window is in the tray.
        EXPECT_FALSE(s.fp.tray.visible());
        // Image1 is the unsaved-changes marker that makes closing ask a question (see
        // ExitQuestion), so start-up must leave it hidden.
        EXPECT_FALSE(s.form->control("Image1")->isVisibleTo(s.form.get()));
    }
}

// Start-up leaves the list and both slots empty and hidden, whatever the window held before.
TEST(Shell, StartupEmptiesListAndSlots) {
    // Start-up must empty the list, clear every slot caption and hide every slot control, both on
    // a fresh window and on one that was already filled.
    Window s;
    auto* list = s.form->control<QListWidget>("PPTListbox");
    const char* slotCaptions[] = {"Labelname001",         "LabelSlideTotalNum001", "LabelShowType001",
                                  "LabelCurrentslide001", "Labelname002",          "LabelSlideTotalNum002",
                                  "LabelShowType002",     "LabelCurrentslide002",  "Label14"};
    const char* hidden[] = {"PPTListbox",
                            "PPTListboxLabel",
                            "Controls001",
                            "Controls002",
                            "SwapButton",
                            "SlideShowImage001",
                            "SlideShowImage002",
                            "PowerPointShot001",
                            "PowerPointShot002",
                            "MonitorListBox001",
                            "MonitorListBox002",
                            "ChooseMonitorLabel001",
                            "ChooseMonitorLabel002",
                            "DaClick",
                            "Builder",
                            "Pptimage",
                            "File_opened",
                            "Label17"};
    // Round 0 checks the fresh state, then fills the list, writes captions, shows the hidden
    // controls and unchecks Controlpptx. Round 1 reruns FormCreate and must find the same empty
    // state. FormCreate therefore has to reset these widgets itself and cannot rely on
    // construction defaults.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first start" : "again over a filled window");
        EXPECT_EQ(list->count(), 0);
        for (const char* name : slotCaptions)
            EXPECT_EQ(s.form->control<QLabel>(name)->text(), "") << name;
        for (const char* name : hidden)
            EXPECT_FALSE(s.form->control(name)->isVisibleTo(s.form.get())) << name;

        list->addItems({QStringLiteral("a.pptx"), QStringLiteral("b.pptx")});
        for (const char* name : slotCaptions)
            s.form->control<QLabel>(name)->setText(QStringLiteral("x"));
        for (const char* name : hidden)
            s.form->control(name)->show();
        s.form->control<QCheckBox>("Controlpptx")->setChecked(false);
        // Calls the start-up routine again over the filled window; the next round's checks run
        // against what it leaves.
        s.form->FormCreate();
    }
}

TEST(Shell, TrayMenu) {
    Window s;
    // The tray menu has exactly five entries in fixed order: Restore, Rightsize now!, the
    // auto-resize toggle, a separator and Exit.
    const QList<QAction*> menu = s.form->shell->PopupMenu1->actions();
    ASSERT_EQ(menu.size(), 5);
    // N1 mirrors Button3's caption with an ampersand prefix, so it reads OFF or ON depending on
    // the stored setting.
    const QString n1 = QStringLiteral("&") + s.form->control<QPushButton>("Button3")->text();
    const std::pair<const char*, QString> items[] = {{"Restore1", "&Restore"},
                                                     {"Rightsizenow1", "Rightsize now!"},
                                                     {"N1", n1},
                                                     {"N3", ""},
                                                     {"Excit1", "E&xit"}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menu[i]->objectName(), items[i].first);
        EXPECT_EQ(menu[i]->text(), items[i].second);
    }
    EXPECT_TRUE(n1 == "&Auto resize is OFF" || n1 == "&Auto resize is ON");
    // N3 has empty text because it is a separator.
    EXPECT_TRUE(menu[3]->isSeparator());
}

// With no running host the attach fails and a single error dialog reports it under the window
// title. Start-up then carries on through settings, hotkeys, drag and drop, the tray toggle
// caption and the info panel.
TEST(Shell, AttachFailureReportsAndStartupGoesOn) {
    Window s(/*hostRunning=*/false);
    ASSERT_EQ(s.fp.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.fp.dialogs.shown[0].kind, "error");
    EXPECT_EQ(s.fp.dialogs.shown[0].title, Title);
    EXPECT_EQ(s.fp.dialogs.shown[0].text, "Server execution failed, ProgID: \"PowerPoint.Application\"");
    EXPECT_TRUE(s.form->PowerPointApp.isNull());
    // Steps after the attach still ran, to the last one: the settings were read, the hotkeys registered.
    EXPECT_EQ(s.fp.hotkeys.registered.size(), 7u);
    EXPECT_TRUE(s.form->control<QCheckBox>("Controlpptx")->isChecked());
    EXPECT_TRUE(s.form->acceptDrops());
    EXPECT_EQ(s.item("N1")->text(), "&" + s.form->control<QPushButton>("Button3")->text());
    EXPECT_TRUE(s.form->control("InfoPanel")->isVisibleTo(s.form.get()));
}

// Closing asks only when an unsaved-changes marker (Image1, Image2 or Image4) is visible, and
// answering no keeps the window open. Every completed close unregisters the seven hotkeys,
// requests quit once, turns drops off and writes no settings.
TEST(Shell, ExitQuestion) {
    struct Case {
        const char* marker; // shown before the close, or none
        bool answer;
        bool asked, closes;
    } cases[] = {
        {nullptr, false, false, true}, {"Image1", true, true, true},   {"Image2", false, true, false},
        {"Image4", true, true, true},  {"Image4", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker ? c.marker : "no marker");
        Window s;
        s.show();
        // The answer must be set before close(), because the question is asked inside it.
        s.fp.dialogs.confirmAnswer = c.answer;
        if (c.marker) s.form->control(c.marker)->show();
        // Records whether the ini existed beforehand, so the check after close proves that closing
        // wrote nothing in either case.
        const bool iniBefore = QFile::exists(s.iniPath());

        // close() returns false when the question is answered no and the close is refused.
        EXPECT_EQ(s.form->close(), c.closes);

        EXPECT_EQ(s.fp.dialogs.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(s.fp.dialogs.shown[0].kind, "confirm");
            EXPECT_EQ(s.fp.dialogs.shown[0].title, Title);
            EXPECT_EQ(s.fp.dialogs.shown[0].text, "You have unsaved config changes.  Exit now?");
        }
        EXPECT_EQ(s.form->isVisible(), !c.closes);
        EXPECT_EQ(s.unregistered(), c.closes ? 7 : 0);
        if (c.closes) {
            // The seven unregister calls are the last entries of the log, in id order. The index
            // size - 8 + id maps id 1 to size - 7 and id 7 to size - 1.
            for (int id = 1; id <= 7; ++id)
                EXPECT_EQ(s.fp.hotkeys.calls[s.fp.hotkeys.calls.size() - 8 + id].id, id);
        }
        EXPECT_EQ(s.quits, c.closes ? 1 : 0);
        // Drops are switched off only when the window actually closes.
        EXPECT_EQ(s.form->acceptDrops(), !c.closes);
        EXPECT_EQ(QFile::exists(s.iniPath()), iniBefore); // nothing written on exit
    }
}

// Exit from the tray menu skips the unsaved-changes question even with Image1 shown, and requests
// quit exactly once.
TEST(Shell, ExitFromTrayMenuEndsAtOnce) {
    Window s;
    s.show();
    s.form->control("Image1")->show(); // unsaved changes do not stop it
    s.item("Excit1")->trigger();
    EXPECT_EQ(s.quits, 1);
    EXPECT_TRUE(s.fp.dialogs.shown.empty());
    // The window was built without stored settings, so the absent ini shows that this exit wrote
    // none.
    EXPECT_FALSE(QFile::exists(s.iniPath()));
}

TEST(Shell, TrayMinimiseAndRestore) {
    Window s;
    s.show();
    auto* image3 = s.form->control<QLabel>("Image3");
    EXPECT_EQ(image3->toolTip(), "Minimize to tray");

    // Restoring while not in the tray changes nothing.
    s.form->showMinimized();
    s.form->shell->RestoreForm();
    EXPECT_TRUE(s.form->isMinimized());
    EXPECT_FALSE(s.fp.tray.visible());
    s.form->showNormal();

    // Clicking the tray button hides the window and shows the icon, whose tooltip mentions slide
    // shows.
    QTest::mouseClick(image3, Qt::LeftButton);
    EXPECT_TRUE(s.form->isHidden());
    EXPECT_TRUE(s.fp.tray.visible());
    EXPECT_TRUE(s.fp.tray.toolTip.contains("slide shows")) << qPrintable(s.fp.tray.toolTip);
    // Minimising again while in the tray changes nothing.
    s.form->shell->MinimizeToTray();
    EXPECT_TRUE(s.form->isHidden());
    // shows counts how many times the icon was shown; it stays 1, so the second MinimizeToTray did
    // nothing.
    EXPECT_EQ(s.fp.tray.shows, 1);

    // Every way out of the tray: activation (click or double-click), "&Restore", "Rightsize now!".
    const std::function<void()> restores[] = {[&] { s.fp.tray.onActivate(); },
                                              [&] { s.item("Restore1")->trigger(); },
                                              [&] { s.item("Rightsizenow1")->trigger(); }};
    // Each way out starts from the tray and must end with the window visible, not minimised, and
    // the icon gone.
    for (const auto& restore : restores) {
        s.form->shell->MinimizeToTray();
        ASSERT_TRUE(s.form->isHidden());
        restore();
        EXPECT_TRUE(s.form->isVisible());
        EXPECT_FALSE(s.form->isMinimized());
        EXPECT_FALSE(s.fp.tray.visible());
    }

    // Right button on the icon opens the menu there.
    s.form->shell->MinimizeToTray();
    // Delivers the icon's context request at a point; the popup menu must open there.
    s.fp.tray.onContextMenu(QPoint(40, 40));
    EXPECT_TRUE(s.form->shell->PopupMenu1->isVisible());
    // Hides the menu again so it does not stay open after the test.
    s.form->shell->PopupMenu1->hide();
}

// BringForward must recover the window from both an ordinary minimise and the tray.
TEST(Shell, AnotherStartBringsTheWindowForward) {
    Window s;
    s.show();
    const std::function<void()> away[] = {[&] { s.form->showMinimized(); },
                                          [&] { s.form->shell->MinimizeToTray(); }};
    for (const auto& send : away) {
        send();
        s.form->shell->BringForward();
        EXPECT_TRUE(s.form->isVisible());
        EXPECT_FALSE(s.form->isMinimized());
        EXPECT_FALSE(s.fp.tray.visible());
    }
}

// Without a notification area, the tray button falls back to an ordinary minimise. The window
// stays unhidden and no icon is shown.
TEST(Shell, TrayFallsBackToTaskbarWithoutNotificationArea) {
    Window s;
    s.fp.tray.isAvailable = false;
    s.show();
    s.form->shell->Image3Click();
    EXPECT_TRUE(s.form->isMinimized());
    EXPECT_FALSE(s.form->isHidden());
    EXPECT_FALSE(s.fp.tray.visible());
}

// Image3 shows trayimage's picture normally, trayimagehover's on Enter, and the normal one again
// on Leave. The two sources must differ, otherwise the check would prove nothing.
TEST(Shell, TrayButtonHoverPictures) {
    Window s;
    s.show();
    auto* image3 = s.form->control<QLabel>("Image3");
    const QImage normal = pixels(s.form->control<QLabel>("trayimage"));
    const QImage hover = pixels(s.form->control<QLabel>("trayimagehover"));
    ASSERT_NE(normal, hover);
    EXPECT_EQ(pixels(image3), normal);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(image3, &enter);
    EXPECT_EQ(pixels(image3), hover);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(image3, &leave);
    EXPECT_EQ(pixels(image3), normal);
}

// Three controls open a target through the desktop shell: the Filedir folder, the status line
// (with an empty target before any screenshot) and the companion web address. The open is
// attempted either way. Only when no opener is installed does a message name the target and
// xdg-open.
TEST(Shell, WithoutAnOpenerTheUserIsTold) {
    Window s;
    s.show();
    s.form->control<QLineEdit>("Filedir")->setText(QStringLiteral("/my shots"));
    struct Case {
        const char* control;
        QString target;
    } cases[] = {{"SRColorButton6", QStringLiteral("/my shots")}, // "Open folder"
                 {"Label14", QString()},                          // the status line, before any screenshot
                 {"Label32", QLatin1String(CompanionWebAddress)}};
    for (bool installed : {true, false}) {
        s.fp.shell.installed = installed;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.control);
            // Both logs are cleared per click, so each case sees only its own dialog and open.
            s.fp.dialogs.shown.clear();
            s.fp.shell.opened.clear();
            QTest::mouseClick(s.form->control(c.control), Qt::LeftButton);
            EXPECT_EQ(s.fp.shell.opened, QStringList{c.target});
            if (installed) {
                EXPECT_TRUE(s.fp.dialogs.shown.empty());
                continue;
            }
            ASSERT_EQ(s.fp.dialogs.shown.size(), 1u);
            EXPECT_EQ(s.fp.dialogs.shown[0].kind, "message");
            EXPECT_EQ(s.fp.dialogs.shown[0].text, "Cannot open \"" + c.target +
                                                      "\": no program to open it is installed (xdg-open, "
                                                      "from xdg-utils).");
        }
    }
}

// Clicking either the link label or the info picture opens the companion web address, so two opens
// are recorded.
TEST(Shell, InfoPanel) {
    Window s;
    s.show();
    for (const char* picture : {"Label32", "Image6"}) {
        QTest::mouseClick(s.form->control(picture), Qt::LeftButton);
    }
    EXPECT_EQ(s.fp.shell.opened, QStringList({CompanionWebAddress, CompanionWebAddress}));
    // "OK" saves; when the save fails, the failure is reported and the panel stays.
    const QString documents = s.fp.paths.documents;
    // A regular file under home is used as a path component, so creating the Lecternix folder
    // beneath it cannot succeed and the save fails.
    QFile blocker(s.fp.home.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    s.fp.paths.documents = blocker.fileName() + QStringLiteral("/Documents");
    QTest::mouseClick(s.form->control("SRColorButton3"), Qt::LeftButton);
    ASSERT_EQ(s.fp.dialogs.shown.size(), 1u);
    EXPECT_EQ(s.fp.dialogs.shown[0].kind, "error");
    // After a failed save an error is reported and the panel stays open, so the user can try
    // again.
    EXPECT_TRUE(s.form->control("InfoPanel")->isVisible());

    // Restores the working documents path; the second OK saves, hides the panel and creates the
    // ini.
    s.fp.paths.documents = documents;
    QTest::mouseClick(s.form->control("SRColorButton3"), Qt::LeftButton);
    EXPECT_FALSE(s.form->control("InfoPanel")->isVisible());
    EXPECT_TRUE(QFile::exists(s.iniPath()));
}

// A press on any listed background moves focus from Edit1 to the sink Edit3, which takes the focus
// away from the edit fields.
TEST(Shell, BackgroundClickTakesTheFocus) {
    Window s;
    s.show();
    s.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.form.get()));
    auto* edit = s.form->control<QLineEdit>("Edit1");
    auto* sink = s.form->control<QLineEdit>("Edit3");
    // Bound panels of each handler, and the window's own background.
    for (const char* background : {"Panel1", "Panel3", "Panel6", "Panel5", "Panel21", "Panel2"}) {
        SCOPED_TRACE(background);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        // The press lands at (2, 2), a point near the panel's top-left corner.
        QTest::mousePress(s.form->control(background), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(sink->hasFocus());
    }
    // Hidden in the tray: the focus sink fails silently.
    s.form->shell->MinimizeToTray();
    // Goaway, the focus-sink routine, is called while the window is hidden in the tray; it must
    // show no dialog.
    s.form->Goaway();
    EXPECT_TRUE(s.fp.dialogs.shown.empty());
}

// guarded reports both AutomationError and std::runtime_error as error dialogs under the window
// title. The AutomationError text comes out with a full stop added, and "Done.", which already
// ends in one, is shown unchanged.
TEST(Shell, FailureEscapingAHandlerIsReported) {
    Window s;
    s.form->guarded([] { throw AutomationError(QStringLiteral("Unable to write to /x/Lecternix.ini")); });
    s.form->guarded([] { throw std::runtime_error("Done."); });
    ASSERT_EQ(s.fp.dialogs.shown.size(), 2u);
    EXPECT_EQ(s.fp.dialogs.shown[0].kind, "error");
    EXPECT_EQ(s.fp.dialogs.shown[0].title, Title);
    EXPECT_EQ(s.fp.dialogs.shown[0].text, "Unable to write to /x/Lecternix.ini.");
    EXPECT_EQ(s.fp.dialogs.shown[1].text, "Done.");
}

// LogMe writes one log line per call with the text unchanged, including an empty string.
TEST(Shell, DebugLogPassesTextUnchanged) {
    Window s;
    s.form->LogMe(QStringLiteral("-----------> E0"));
    s.form->LogMe(QString());
    EXPECT_EQ(s.fp.log.lines, QStringList({"-----------> E0", ""}));
}

// Every named widget needs a non-empty accessible name. Unnamed widgets, Qt-internal qt_ widgets
// and plain QFrame or QWidget containers are exempt.
TEST(Shell, EveryControlHasAnAccessibleName) {
    Window s;
    for (QWidget* w : s.form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The exact metaObject comparison exempts only plain QFrame and QWidget; subclasses such
        // as QLabel are still checked.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            w->metaObject() == &QFrame::staticMetaObject || w->metaObject() == &QWidget::staticMetaObject)
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(iface) << name.toStdString();
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << name.toStdString();
    }
    // A caption names its control and follows it.
    auto* button3 = s.form->control<QPushButton>("Button3");
    button3->setText(QStringLiteral("Auto resize is ON"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button3)->text(QAccessible::Name), "Auto resize is ON");
}

// For each border style, the corner pixels (0,0) and (59,19) of the 60x20 button take the border
// colour and (3,3) inside is grey 0x4C. The button also has a pointing cursor, the given hint and
// an 11-pixel font.
TEST(Shell, FlatColourButton) {
    QWidget parent;
    for (auto [border, colour] : {std::pair{ColorButton::Border::Red, QColor(0xFF, 0, 0)},
                                  std::pair{ColorButton::Border::Black, QColor(0, 0, 0)}}) {
        // parent owns the button, so it is deleted when parent goes out of scope at the end of the
        // test.
        auto* b =
            new ColorButton(&parent, "B", 0, 0, 60, 20, QStringLiteral("Go"), border, QStringLiteral("Hint"));
        const QImage img = b->grab().toImage();
        EXPECT_EQ(img.pixelColor(0, 0), colour);
        EXPECT_EQ(img.pixelColor(59, 19), colour);
        EXPECT_EQ(img.pixelColor(3, 3), QColor(0x4C, 0x4C, 0x4C));
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(b->toolTip(), "Hint");
        EXPECT_EQ(b->font().pixelSize(), 11);
    }
}

// Every listed artwork path must load to a non-null picture.
TEST(Shell, ArtworkIsThere) {
    for (const char* path :
         {art::ProgramIcon, art::TrayImage, art::TrayImageHover, art::Info, art::Pptimage, art::FileOpened,
          art::DaClick, art::Builder, art::Resimage, art::Spy, art::Unsaved, art::ShowRunning})
        EXPECT_FALSE(art::picture(path).isNull()) << path;
}

// Each geometry is in the parent's coordinates. Cases with a valid fill must also fill their
// background with that palette Window colour.
TEST(Shell, RegionsAtTheirPlaces) {
    Window s;
    struct Case {
        const char* name;
        QRect at;    // in the parent's coordinates
        QColor fill; // invalid: not a filled panel
    } cases[] = {
        {"TitleBarPanel1", {0, 0, 1168, 30}, {}},
        {"Image3", {986, 0, 46, 30}, {}},
        {"trayimage", {74, 4, 18, 22}, {}},
        {"trayimagehover", {96, 4, 18, 22}, {}},
        {"Panel20", {3, 33, 1162, 168}, QColor(0x28, 0x28, 0x28)},
        {"Panel21", {3, 3, 1156, 162}, QColor(0x28, 0x28, 0x28)},
        {"DaClick", {102, 115, 30, 24}, {}},
        {"Builder", {135, 115, 30, 24}, {}},
        {"PPTListbox", {340, 3, 660, 156}, {}},
        {"Panel2", {0, 204, 1168, 396}, QColor(0x3A, 0x3A, 0x3A)},
        {"Panel3", {3, 3, 1162, 26}, QColor(0x46, 0x46, 0x46)},
        {"Label18", {8, 3, 593, 20}, {}},
        {"Label21", {617, 3, 606, 20}, {}},
        {"Panel19", {6, 35, 547, 358}, QColor(0x31, 0x31, 0x31)},
        {"Controls001", {0, 0, 547, 358}, QColor(0x46, 0x46, 0x46)},
        {"SwapButton", {557, 185, 55, 48}, {}},
        {"Panel23", {616, 35, 547, 358}, QColor(0x31, 0x31, 0x31)},
        {"Panel4", {0, 600, 1168, 198}, QColor(0x3A, 0x3A, 0x3A)},
        {"Panel7", {3, 3, 393, 192}, {}},
        {"Panel6", {3, 3, 387, 26}, QColor(0x46, 0x46, 0x46)},
        {"Panel5", {3, 29, 387, 141}, QColor(0x28, 0x28, 0x28)},
        {"Image1", {4, 4, 18, 18}, {}},
        {"Panel8", {402, 3, 263, 192}, {}},
        {"Panel10", {3, 3, 257, 26}, QColor(0x46, 0x46, 0x46)},
        {"Panel1", {3, 29, 257, 134}, QColor(0x28, 0x28, 0x28)},
        {"Image2", {4, 4, 18, 18}, {}},
        {"Panel9", {668, 0, 500, 198}, QColor(0x1F, 0x1F, 0x1F)},
        {"Panel14", {0, 0, 500, 198}, QColor(0x3A, 0x3A, 0x3A)},
        {"Panel15", {3, 3, 494, 192}, {}},
        {"Panel17", {3, 3, 488, 26}, QColor(0x46, 0x46, 0x46)},
        {"Panel16", {3, 29, 488, 134}, QColor(0x1F, 0x1F, 0x1F)},
        {"Image4", {4, 4, 18, 18}, {}},
        {"Label14", {30, 3, 456, 20}, {}},
        {"InfoPanel", {298, 239, 521, 281}, QColor(0xFF, 0x9D, 0x9D)},
        {"Panel24", {3, 3, 515, 275}, QColor(0x28, 0x28, 0x28)},
        {"Label20", {21, 15, 468, 54}, {}},
        {"Image6", {384, 66, 105, 143}, {}},
        {"NoInitMessageCheckBox", {24, 232, 14, 17}, {}},
        {"Label31", {45, 232, 147, 16}, {}},
        {"SRColorButton3", {368, 230, 120, 28}, {}},
        {"Edit3", {1308, 251, 121, 21}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = s.form->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->geometry(), c.at);
        // An invalid QColor marks a case that is not a filled panel, so only its geometry is
        // checked.
        if (c.fill.isValid()) {
            EXPECT_TRUE(w->autoFillBackground());
            EXPECT_EQ(w->palette().color(QPalette::Window), c.fill);
        }
    }
    // The link label keeps its place and is at least as wide as designed.
    const QRect link = s.form->control("Label32")->geometry();
    EXPECT_EQ(link.topLeft(), QPoint(21, 95));
    EXPECT_GE(link.width(), 198);
    // Section headers: #FCFCFC Tahoma 13 pixels, 8 pixels in from the bar's sides, vertically centred.
    for (const char* header : {"Label8", "Label12", "Label16"}) {
        SCOPED_TRACE(header);
        auto* l = s.form->control<QLabel>(header);
        EXPECT_EQ(l->x(), 8);
        EXPECT_EQ(l->font().pixelSize(), 13);
        EXPECT_EQ(l->font().family(), "Tahoma");
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(0xFC, 0xFC, 0xFC));
        EXPECT_TRUE(l->alignment() & Qt::AlignVCenter);
    }
    // Qt paints sibling widgets in child-list order, so the last child paints over the rest.
    EXPECT_EQ(s.form->control("InfoPanel")->parentWidget()->children().last(), s.form->control("InfoPanel"))
        << "the info panel lies above every other region";
}
