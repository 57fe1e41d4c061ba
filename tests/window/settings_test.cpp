/*
 * Tests how the window reads, marks and saves its settings file under the fake Documents folder,
 * and how it reports failures. Each test builds a Form1 on a fresh FakePlatform, usually through
 * start(). A file meant to be read at start-up has to be written with writeIni before the form
 * exists, because the form reads it while it is built. Saves are made by clicking a marker label
 * or the info panel's button, and the results are checked with readIni. errors() returns the texts
 * of the boxes shown since the last clear of fp.dialogs.shown, and it also checks that each one is
 * an error box carrying the application title.
 */
#include "app/settings.h"
#include "capture/screenshots.h"
#include "fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lx;

// Readable failures.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // The fake platform's documents path, dialog record, folder answer and hotkey call log are
    // what tests read and change. ini() derives the file path from the documents path on every
    // call, so changing that path moves the file.
    test::FakePlatform fp;

    // Start-up without a presentation program reports that once; only later boxes count here.
    std::unique_ptr<Form1> start() {
        auto form = test::makeForm(fp);
        fp.dialogs.shown.clear();
        return form;
    }

    QString docs() const { return fp.paths.documents; }
    // For example, when documents is "/d", this gives "/d/Lecternix/Lecternix.ini".
    QString ini() const { return docs() + "/Lecternix/Lecternix.ini"; }
    // Creates the folder if needed and replaces any existing content. Call it before start() so
    // the form reads it.
    void writeIni(const QByteArray& bytes) {
        QDir().mkpath(docs() + "/Lecternix");
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readIni() const {
        QFile f(ini());
        // A file that is missing or cannot be opened reads as an empty array, so a comparison
        // against it fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file as a save from the start-up defaults writes it, lines ending in `eol`.
    QByteArray defaultsFile(const char* eol = "\n", bool header = true) const {
        // Pass header as false when the expected lines follow a section header that is already in
        // a hand-made file.
        QByteArray out = header ? QByteArray("[PowerPoint]") + eol : QByteArray();
        out += QByteArray("InitialInfo=0") + eol;
        // These are the default hotkey letters, written as their character codes. The first round
        // gives "key1=78" for 'N' and "Modifiers1=3".
        const char keys[] = "NPRSTUV";
        for (int i = 0; i < 7; ++i)
            out += "key" + QByteArray::number(i + 1) + "=" + QByteArray::number(int(keys[i])) + eol +
                   "Modifiers" + QByteArray::number(i + 1) + "=3" + eol;
        // Filedir is always the last line, and it is written as the UTF-8 bytes of the
        // Documents-based folder.
        out += QByteArray("width=1188") + eol + "height=720" + eol + "TrackBar1.Position=0" + eol +
               "EnableResizingAtStart=1" + eol + "Filedir=" + (docs() + "/Lecternix").toUtf8() + eol;
        return out;
    }
    // The result keeps the fixed order Image1, Image2, Image4, so tests compare against lists in
    // that order.
    static QStringList shownMarkers(Form1& f) {
        QStringList out;
        for (const char* m : {"Image1", "Image2", "Image4"})
            if (!f.control<QLabel>(m)->isHidden()) out << QLatin1String(m);
        return out;
    }
    static void click(Form1& f, const char* marker) {
        QTest::mouseClick(f.control<QLabel>(marker), Qt::LeftButton);
    }
    // The EXPECTs here report a wrong kind or title without stopping. The texts are returned in
    // the order they were shown.
    QStringList errors() const {
        QStringList out;
        for (const auto& s : fp.dialogs.shown) {
            EXPECT_EQ(s.kind, "error");
            EXPECT_EQ(s.title, Form1::ApplicationTitle);
            out << s.text;
        }
        return out;
    }
};

TEST_F(SettingsTest, FirstStartWithoutFile) {
    auto form = start();
    // The hotkeys hold character codes, with modifiers 3 for each of the seven.
    const std::uint16_t keys[] = {'N', 'P', 'R', 'S', 'T', 'U', 'V'};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(form->hotkeyValues[i].key, keys[i]) << i;
        EXPECT_EQ(form->hotkeyValues[i].modifiers, 3u) << i;
    }
    EXPECT_EQ(form->control<QLineEdit>("Edit1")->text(), "1188");
    EXPECT_EQ(form->control<QLineEdit>("Edit2")->text(), "720");
    EXPECT_EQ(form->control<QSlider>("TrackBar1")->value(), 0);
    EXPECT_TRUE(form->control<QCheckBox>("EnableResizingAtStart")->isChecked());
    EXPECT_FALSE(form->control<QCheckBox>("NoInitMessageCheckBox")->isChecked());
    EXPECT_EQ(form->control<QLineEdit>("Filedir")->text(), docs() + "/Lecternix");

    // Start-up creates the folder but writes no file until something is saved.
    EXPECT_TRUE(QFileInfo(docs() + "/Lecternix").isDir());
    EXPECT_FALSE(QFileInfo::exists(ini()));
    EXPECT_TRUE(shownMarkers(*form).isEmpty());
    EXPECT_FALSE(form->settings->anyUnsaved());
    EXPECT_FALSE(form->control<QPushButton>("Button5")->isEnabled());
    for (const char* m : {"Image1", "Image2", "Image4"})
        EXPECT_EQ(form->control<QLabel>(m)->toolTip(), "Save values to " + ini()) << m;
    EXPECT_TRUE(errors().isEmpty());
}

// The widths "0x4A4" and "$4a4" are both read as hex: 4*256 + 10*16 + 4 = 1188. "abc" and "" fall
// back to 1188. A position of 12 shows as 9 and -3 as 0, so the slider clamps. "x9" reads as 9,
// and an empty position gives 0.
TEST_F(SettingsTest, StoredValuesAreAppliedAndMarkersEndHidden) {
    struct Case {
        const char* width;
        const char* position;
        int slider;
    } cases[] = {{"0x4A4", "12", 9}, {"$4a4", "-3", 0}, {"1188", "5", 5}, {"abc", "", 0}, {"", "x9", 9}};
    for (const auto& c : cases) {
        // key1=65614 shows as 78, because 65614 - 65536 = 78. Modifiers1=0x6 is read as hex.
        // key2=abc keeps the default 'P', which is 80.
        writeIni(QByteArray("[PowerPoint]\nInitialInfo=1\nkey1=65614\nModifiers1=0x6\nkey2=abc\nwidth=") +
                 c.width + "\nheight=800\nTrackBar1.Position=" + c.position +
                 "\nEnableResizingAtStart=0\nFiledir=\n");
        auto form = start();
        EXPECT_EQ(form->control<QLineEdit>("Edit1")->text(), "1188") << c.width;
        EXPECT_EQ(form->control<QSlider>("TrackBar1")->value(), c.slider) << c.position;
        EXPECT_EQ(form->hotkeyValues[0].key, 78);
        EXPECT_EQ(form->hotkeyValues[0].modifiers, 6u);
        EXPECT_EQ(form->hotkeyValues[1].key, 80);
        EXPECT_EQ(form->control<QLineEdit>("Edit2")->text(), "800");
        EXPECT_TRUE(form->control<QCheckBox>("NoInitMessageCheckBox")->isChecked());
        EXPECT_FALSE(form->control<QCheckBox>("EnableResizingAtStart")->isChecked());
        EXPECT_EQ(form->control<QLineEdit>("Filedir")->text(), "");
        EXPECT_TRUE(shownMarkers(*form).isEmpty());
        EXPECT_FALSE(form->control<QPushButton>("Button5")->isEnabled());

        // The next save stores what the controls show.
        click(*form, "Image1");
        // The save writes the values the controls show, not the raw text from the file, so "0x4A4"
        // comes back as width=1188.
        const QByteArray saved = readIni();
        EXPECT_TRUE(saved.contains("\nkey1=78\n")) << saved.constData();
        EXPECT_TRUE(saved.contains("\nwidth=1188\n")) << saved.constData();
        EXPECT_TRUE(saved.contains("\nTrackBar1.Position=" + QByteArray::number(c.slider) + "\n"));
        EXPECT_TRUE(saved.contains("\nFiledir=\n")) << saved.constData();
    }
    // start() clears the dialog record in each round, so this sees only the boxes shown during the
    // last case.
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(SettingsTest, SaveRewritesEveryKeyAndKeepsHandMadeLines) {
    auto form = start();
    // With no file present, saving the Image2 section still writes every key, in the defaults'
    // order and with "\n" line endings.
    click(*form, "Image2");
    EXPECT_EQ(readIni(), defaultsFile());
    // Each save unregisters the seven hotkeys before registering them anew.
    int unregistered = 0;
    for (const auto& call : fp.hotkeys.calls)
        unregistered += call.what == "unregister";
    EXPECT_GE(unregistered, 7);
    EXPECT_TRUE(errors().isEmpty());

    // This is a hand-made file with CRLF endings, a note, other sections, a lowercase section
    // header, and a spaced "Width = 1188" line.
    const QByteArray before = "; my notes\r\n[Other]\r\nwidth=5\r\n\r\n[powerpoint]\r\nWidth = 1188\r\n"
                              "Custom=keep\r\n\r\n[Mine]\r\nx=1\r\n";
    writeIni(before);
    click(*form, "Image4");
    // The section is matched without regard to case, and "Width = 1188" counts as the width key.
    // That line and Custom stay in place. The missing keys follow them in the file's CRLF style,
    // before the blank line that comes ahead of [Mine]. That is why the expected rest drops its
    // own width line.
    const QByteArray rest = defaultsFile("\r\n", false).replace("width=1188\r\n", "");
    EXPECT_EQ(readIni(),
              "; my notes\r\n[Other]\r\nwidth=5\r\n\r\n[powerpoint]\r\nWidth = 1188\r\nCustom=keep\r\n" +
                  rest + "\r\n[Mine]\r\nx=1\r\n");
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(SettingsTest, ChangesShowTheirMarkerUntilSaved) {
    auto form = start();
    auto* filedir = form->control<QLineEdit>("Filedir");
    auto* resizing = form->control<QCheckBox>("EnableResizingAtStart");
    const QString folder = filedir->text();

    // Ticking the info panel's box is no change of a section.
    form->control<QCheckBox>("NoInitMessageCheckBox")->click();
    EXPECT_FALSE(form->settings->anyUnsaved());
    // Changed and changed back: still unsaved.
    filedir->setText("/elsewhere");
    filedir->setText(folder);
    EXPECT_EQ(shownMarkers(*form), QStringList{"Image4"});
    resizing->click();
    resizing->click();
    EXPECT_EQ(shownMarkers(*form), (QStringList{"Image2", "Image4"}));
    // A hotkey change marks Image1, the checkbox marks Image2, and the folder text marks Image4.
    form->settings->HotKey2Change();
    EXPECT_EQ(shownMarkers(*form), (QStringList{"Image1", "Image2", "Image4"}));
    EXPECT_TRUE(form->settings->anyUnsaved());
    EXPECT_TRUE(form->control<QPushButton>("Button5")->isEnabled());

    // One marker's save clears all three markers and disables Button5. The file then starts with
    // InitialInfo=1, from the box ticked earlier.
    click(*form, "Image1");
    EXPECT_TRUE(shownMarkers(*form).isEmpty());
    EXPECT_FALSE(form->settings->anyUnsaved());
    EXPECT_FALSE(form->control<QPushButton>("Button5")->isEnabled());
    EXPECT_TRUE(readIni().startsWith("[PowerPoint]\nInitialInfo=1\n"));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(SettingsTest, InfoPanelWriteLeavesMarkers) {
    auto form = start();
    form->control<QLineEdit>("Filedir")->setText(docs() + "/Shots");
    form->control<QLineEdit>("Edit1")->setText("1000");
    // This writes the file, including the width and folder edits, yet the Image2 and Image4
    // markers stay shown.
    form->control<QPushButton>("SRColorButton3")->click(); // the info panel's "OK"
    const QByteArray saved = readIni();
    EXPECT_TRUE(saved.contains("\nwidth=1000\n")) << saved.constData();
    EXPECT_TRUE(saved.endsWith("\nFiledir=" + (docs() + "/Shots").toUtf8() + "\n")) << saved.constData();
    EXPECT_EQ(shownMarkers(*form), (QStringList{"Image2", "Image4"}));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(SettingsTest, ReadOnlyFileStopsTheSave) {
    writeIni("[PowerPoint]\nwidth=900\n");
    // The file is read-only for everyone, so the save fails while reading at start-up still works.
    ASSERT_TRUE(QFile::setPermissions(ini(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    auto form = start();
    form->control<QLineEdit>("Filedir")->setText("/elsewhere");
    click(*form, "Image4");
    // The message names the file and the reason. The file, the marker and Button5 are all left as
    // they were.
    EXPECT_EQ(errors(), QStringList{"Unable to write to " + ini() + " (permission denied)."});
    EXPECT_EQ(readIni(), "[PowerPoint]\nwidth=900\n");
    EXPECT_EQ(shownMarkers(*form), QStringList{"Image4"});
    EXPECT_TRUE(form->control<QPushButton>("Button5")->isEnabled());

    // A folder that cannot be made: a file stands where the Documents folder should be.
    fp.dialogs.shown.clear();
    // With documents set to the existing file, the Lecternix folder would have to be made beneath
    // a file, so the target becomes this nested path.
    const QString beneathAFile = ini() + "/Lecternix/Lecternix.ini";
    fp.paths.documents = ini();
    click(*form, "Image4");
    EXPECT_EQ(errors(), QStringList{"Unable to write to " + beneathAFile + " (not a directory)."});
    EXPECT_EQ(shownMarkers(*form), QStringList{"Image4"});
}

// A size that is not an integer stops the save at its key, and the lines written before it stay.
// An empty width ends the file after Modifiers7. A bad height ends it after width=1188.
TEST_F(SettingsTest, SizeThatIsNoNumberStopsTheSaveAtItsKey) {
    struct Case {
        const char* width;
        const char* height;
        const char* shown; // the text in the error
        const char* lastWritten;
    } cases[] = {{"", "720", "", "Modifiers7=3\n"},
                 {"12abc", "720", "12abc", "Modifiers7=3\n"},
                 {"1188", "", "", "width=1188\n"},
                 {"1188", "7.5", "7.5", "width=1188\n"}};
    auto form = start();
    for (const auto& c : cases) {
        // Removing the file in each round ensures that the partial file comes from this save
        // alone.
        QFile::remove(ini());
        fp.dialogs.shown.clear();
        form->control<QLineEdit>("Edit1")->setText(c.width);
        form->control<QLineEdit>("Edit2")->setText(c.height);
        // The form is shared across the cases, and each toggle gives the Image2 section a change
        // in that round.
        form->control<QCheckBox>("EnableResizingAtStart")->click();
        click(*form, "Image2");
        // The error quotes the field's text as typed, even when that text is empty.
        EXPECT_EQ(errors(), QStringList{QStringLiteral("'%1' is not a valid integer value.").arg(c.shown)});
        const QByteArray saved = readIni();
        EXPECT_TRUE(saved.startsWith("[PowerPoint]\nInitialInfo=0\nkey1=78\n")) << saved.constData();
        EXPECT_TRUE(saved.endsWith(c.lastWritten)) << saved.constData();
        EXPECT_EQ(shownMarkers(*form), QStringList{"Image2"});
    }
}

// Something other than a file in the settings file's place: the window comes up on the defaults and
// says so once; a save is refused with the reason, and the thing stays as it was.
TEST_F(SettingsTest, SomethingOtherThanAFileIsNeitherReadNorOverwritten) {
    // All three things are made at the settings file's path. The reason text tells a folder apart
    // from the other kinds of non-regular file.
    struct Case {
        const char* what;
        std::function<void(const QByteArray&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const QByteArray& p) { ASSERT_EQ(::mkfifo(p.constData(), 0600), 0); },
         "it is not a regular file"},
        {"link to /dev/zero",
         [](const QByteArray& p) { ASSERT_EQ(::symlink("/dev/zero", p.constData()), 0); },
         "it is not a regular file"},
        {"folder", [](const QByteArray& p) { ASSERT_EQ(::mkdir(p.constData(), 0700), 0); }, "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping Documents in each round means the previous case's FIFO, link or folder is gone.
        // mkfifo, symlink and mkdir fail on a path that already exists.
        QDir(docs()).removeRecursively();
        QDir().mkpath(docs() + "/Lecternix");
        // encodeName gives the bytes that the POSIX calls expect.
        c.make(QFile::encodeName(ini()));
        fp.dialogs.shown.clear();
        // This uses makeForm instead of start(), because start() would clear the start-up message
        // under test.
        auto form = test::makeForm(fp);
        QStringList told;
        // Only the settings-file message is kept, since start-up may also report other things.
        for (const auto& b : fp.dialogs.shown)
            if (b.text.contains("settings file")) told << b.text;
        EXPECT_EQ(told, QStringList{"The settings file " + ini() + " cannot be read (" + c.reason +
                                    "). Lecternix starts with its default settings and does not "
                                    "overwrite that file."});
        EXPECT_EQ(form->control<QLineEdit>("Edit1")->text(), "1188");

        fp.dialogs.shown.clear();
        form->control<QLineEdit>("Filedir")->setText("/elsewhere");
        click(*form, "Image4");
        EXPECT_EQ(errors(), QStringList{"Unable to write to " + ini() + " (" + c.reason + ")."});
        const QFileInfo after(ini());
        // After the refused save, the path must still not hold a regular file. A link counts as
        // not replaced.
        EXPECT_FALSE(after.isFile() && !after.isSymLink());
        EXPECT_EQ(shownMarkers(*form), QStringList{"Image4"});
    }
}

// A folder name with a line break would split its line in the file: refused where it enters, with
// a message, and the file keeps its folder.
TEST_F(SettingsTest, FolderWithALineBreakIsRefusedWhereItEnters) {
    writeIni("[PowerPoint]\nFiledir=/keep\n");
    auto form = start();
    auto* filedir = form->control<QLineEdit>("Filedir");
    const QString refused = "A folder name with a line break cannot be kept in the settings file. Choose a "
                            "folder whose name has none.";
    // Both "\n" and "\r" are refused when they come through the folder dialog, which
    // SRColorButton4 opens with the fake answer.
    for (const char* chosen : {"/two\nlines", "/cr\rhere"}) {
        fp.dialogs.shown.clear();
        fp.dialogs.folderAnswer = QString::fromLatin1(chosen);
        QTest::mouseClick(form->control("SRColorButton4"), Qt::LeftButton);
        EXPECT_EQ(fp.dialogs.shown.back().text, refused);
        EXPECT_EQ(filedir->text(), "/keep");
    }
    // Typed or pasted text goes through the same check.
    fp.dialogs.shown.clear();
    filedir->setFocus();
    filedir->end(false);
    // Inserting at the end of the line edit is refused as a whole. The text stays "/keep", and the
    // section gets no marker.
    filedir->insert(QStringLiteral("/x\ny"));
    EXPECT_EQ(filedir->text(), "/keep");
    EXPECT_EQ(errors(), QStringList{refused});
    EXPECT_TRUE(shownMarkers(*form).isEmpty());
    // A good folder still goes in, and the save keeps one line per key.
    fp.dialogs.folderAnswer = QStringLiteral("/good");
    QTest::mouseClick(form->control("SRColorButton4"), Qt::LeftButton);
    // The existing Filedir line keeps its place right after the header, and the other keys are
    // appended after it.
    click(*form, "Image4");
    EXPECT_TRUE(readIni().startsWith("[PowerPoint]\nFiledir=/good\nInitialInfo=0\n"))
        << readIni().constData();
}

// File names are bytes: a folder that is not UTF-8 survives a save unchanged and is where
// screenshots go, until the user changes the text.
TEST_F(SettingsTest, FolderThatIsNotUtf8KeepsItsBytes) {
    // These bytes are not valid UTF-8. The CRLF file keeps them exactly as written.
    const QByteArray folder = QFile::encodeName(docs()) + "/Bilder-\xff\xfe\xe9";
    writeIni("[PowerPoint]\r\nFiledir=" + folder + "\r\nwidth=900\r\n");
    auto form = start();
    form->control<QLineEdit>("Edit1")->setText("1000");
    // Saving the Image2 section changes the width and keeps the Filedir line byte for byte.
    click(*form, "Image2");
    EXPECT_TRUE(errors().isEmpty());
    const QByteArray saved = readIni();
    EXPECT_TRUE(saved.startsWith("[PowerPoint]\r\nFiledir=" + folder + "\r\nwidth=1000\r\n"))
        << saved.constData();

    form->screenshots->ScreenShotToFile();
    // Opening the folder by its raw bytes confirms that the screenshot went to exactly that
    // folder.
    DIR* dir = ::opendir(folder.constData());
    ASSERT_TRUE(dir) << "screenshots go to the folder of those bytes";
    int shots = 0;
    // Exactly one PNG should land there.
    while (const dirent* e = ::readdir(dir))
        shots += QByteArray(e->d_name).endsWith(".png");
    ::closedir(dir);
    EXPECT_EQ(shots, 1);

    // A text the user changes is saved as that text.
    form->control<QLineEdit>("Filedir")->setText(docs() + "/Neu");
    click(*form, "Image4");
    EXPECT_TRUE(readIni().startsWith("[PowerPoint]\r\nFiledir=" + (docs() + "/Neu").toUtf8() + "\r\n"));
}

TEST_F(SettingsTest, PathIsBuiltAnewFromTheDocumentsFolder) {
    auto form = start();
    // The path is recomputed from fp.paths.documents on every call. An empty documents path gives
    // a folder directly under the root.
    EXPECT_EQ(form->settings->IniFilePath(), ini());
    fp.paths.documents = docs() + "/Moved";
    EXPECT_EQ(form->settings->IniFilePath(), fp.paths.documents + "/Lecternix/Lecternix.ini");
    // No Documents folder: the folder sits directly under the root.
    fp.paths.documents.clear();
    EXPECT_EQ(form->settings->IniFilePath(), "/Lecternix/Lecternix.ini");
}

} // namespace

// The presentation program is chosen in its own section, which no save writes: whichever section
// is saved, and wherever [Lecternix] stands, the choice and the lines beside it stay as they were.
TEST_F(SettingsTest, SavesKeepThePresentationProgram) {
    // Includes a comment line and an unrelated key, so a byte-for-byte contains() check shows that
    // the whole section survives.
    const QByteArray lecternix = "[Lecternix]\nPresentationProgram=impress\n; mine\nOther=1\n";
    struct Case {
        const char* where;
        QByteArray file;
    } cases[] = {{"before", lecternix + "[PowerPoint]\nwidth=900\n"},
                 {"after", "[PowerPoint]\nwidth=900\n\n" + lecternix},
                 {"alone", lecternix}};
    for (const auto& c : cases) {
        writeIni(c.file);
        // The choice is read straight from the file, with no form needed.
        ASSERT_EQ(Settings::presentationProgramIn(ini()), "impress") << c.where;
        auto form = start();
        form->control<QLineEdit>("Edit1")->setText("1000");
        form->control<QLineEdit>("Filedir")->setText(docs() + "/Shots");
        // Together with the two edits above, this gives all three sections a change before the
        // saves.
        form->settings->HotKey2Change();
        // Saves each section in turn and checks the file after each one.
        for (const char* marker : {"Image1", "Image2", "Image4"}) {
            click(*form, marker);
            const QByteArray saved = readIni();
            EXPECT_TRUE(saved.contains(lecternix)) << c.where << " " << marker << "\n" << saved.constData();
            // A single occurrence shows that no save adds a second copy of the key.
            EXPECT_EQ(saved.count("PresentationProgram"), 1) << c.where << " " << marker;
            EXPECT_EQ(Settings::presentationProgramIn(ini()), "impress") << c.where << " " << marker;
        }
        // So does the info panel's "OK", which writes its own key.
        form->control<QPushButton>("SRColorButton3")->click();
        EXPECT_TRUE(readIni().contains(lecternix)) << c.where;
        EXPECT_TRUE(readIni().contains("\nwidth=1000\n")) << c.where;
        EXPECT_EQ(Settings::presentationProgramIn(ini()), "impress") << c.where;
    }
    EXPECT_TRUE(errors().isEmpty());
}
