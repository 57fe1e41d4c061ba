/*
 * Reads and writes the settings file and tracks unsaved changes per section. Readini runs at
 * start: it puts the hotkeys, the hint check box, the slider, the sizes, the resizing flag and the
 * screenshot folder from the file into the form's controls, then hides every marker. A change
 * handler calls markChanged, which shows that section's marker and enables Button5. Button5Click,
 * also reached by a left click on any marker through the event filter, re-registers the hotkeys,
 * writes everything with Writeini and hides the markers again. The screenshot folder is kept as
 * raw bytes beside its shown text, so a name that is not UTF-8 is saved as it was read.
 */
#include "app/settings.h"

#include "app/form1.h"
#include "hotkeys/hotkeys.h"
#include "platform/profile.h"
#include "sizing/sizing.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace lx {

namespace {

// Every key this class reads or writes lives in this section, while presentationProgramIn reads
// from [Lecternix].
constexpr const char* IniSection = "PowerPoint";
constexpr std::uint16_t DefaultKeys[7] = {78, 80, 82, 83, 84, 85, 86}; // N, P, R, S, T, U, V
constexpr int DefaultModifiers = 3;                                    // Ctrl+Alt
constexpr int DefaultWidth = 1188;
constexpr int DefaultHeight = 720;

// Paths go to profile::File as bytes in the local file-name encoding, not as UTF-8 text.
std::string fileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Key names are one-based: n("key", 0) gives "key1" and n("Modifiers", 6) gives "Modifiers7".
std::string n(const char* stem, int i) {
    return stem + std::to_string(i + 1);
}

bool breaksLine(const QString& value) {
    return value.contains(u'\n') || value.contains(u'\r');
}

const QString LineBreakRefused =
    QStringLiteral("A folder name with a line break cannot be kept in the settings file. Choose a folder "
                   "whose name has none.");

} // namespace

Settings::Settings(Form1& form) : QObject(&form), f(form) {
    // The pictures are the shell's; a click on a marker saves.
    for (Settings::Section s : {Section::Hotkeys, Section::Resizing, Section::Screenshots})
        marker(s)->installEventFilter(this);
    // These signals can also fire while Readini fills the controls, so loading can show markers;
    // the hideMarkers call at the end of Readini clears them.
    connect(f.control<QCheckBox>("EnableResizingAtStart"), &QCheckBox::toggled, this,
            [h = f.handler([this] { EnableResizingAtStartClick(); })](bool) { h(); });
    auto* filedir = f.control<QLineEdit>("Filedir");
    connect(filedir, &QLineEdit::textChanged, this,
            [h = f.handler([this] { FiledirChange(); })](const QString&) { h(); });
    // Typed, pasted or dropped text with a line break would split the value's line in the file.
    filedir->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\r\\n]*")), filedir));
    // inputRejected fires when the validator refuses an edit, so the user learns why the text did
    // not change.
    connect(filedir, &QLineEdit::inputRejected, this, [this] { f.reportFailure(LineBreakRefused); });
}

bool Settings::acceptsFolder(const QString& folder) {
    // Same rule as the validator: only CR or LF is refused, so any other text is accepted,
    // including an empty one.
    if (!breaksLine(folder)) return true;
    f.reportFailure(LineBreakRefused);
    return false;
}

QByteArray Settings::FiledirBytes() const {
    const QString text = f.control<QLineEdit>("Filedir")->text();
    // Example: the file holds a name that is not valid UTF-8, and decodeName shows it as well as
    // it can. While the edit still shows exactly filedirRead_, the original bytes are returned;
    // after any edit, the text is encoded afresh.
    return text == filedirRead_ ? filedirBytes_ : QFile::encodeName(text);
}

// Without a Documents folder this is "/Lecternix/Lecternix.ini": the folder directly under the root.
QString Settings::IniFilePath() const {
    return iniFileIn(f.platform.paths.documentsFolder());
}

QString Settings::iniFileIn(const QString& documentsFolder) {
    return documentsFolder + QStringLiteral("/Lecternix/Lecternix.ini");
}

QString Settings::presentationProgramIn(const QString& iniFile) {
    return QString::fromStdString(
        profile::File(fileName(iniFile)).readString("Lecternix", "PresentationProgram", "slidehost", 64));
}

void Settings::Readini() {
    // 1.
    const QString path = IniFilePath();
    const QString hint = QStringLiteral("Save values to ") + path;
    for (Settings::Section s : {Section::Hotkeys, Section::Resizing, Section::Screenshots})
        marker(s)->setToolTip(hint);
    // 2. A folder that cannot be made shows up at the first write.
    profile::createFolders(fileName(path.left(path.lastIndexOf(u'/'))));
    const profile::File ini(fileName(path));
    // Reading goes on after the error, and each read below falls back to its default.
    if (ini.unreadable())
        f.platform.dialogs.error(
            QLatin1String(Form1::ApplicationTitle),
            QStringLiteral("The settings file %1 cannot be read (%2). Lecternix starts with its default "
                           "settings and does not overwrite that file.")
                .arg(path, QString::fromStdString(ini.problem())));
    // 3.
    for (int i = 0; i < 7; ++i)
        f.hotkeyValues[i].key = std::uint16_t(ini.readInt(IniSection, n("key", i), DefaultKeys[i]));
    for (int i = 0; i < 7; ++i)
        f.hotkeyValues[i].modifiers = unsigned(ini.readInt(IniSection, n("Modifiers", i), DefaultModifiers));
    // 4.
    f.control<QCheckBox>("NoInitMessageCheckBox")->setChecked(ini.readBool(IniSection, "InitialInfo", false));
    // 5.
    f.control<QSlider>("TrackBar1")
        ->setValue(std::clamp(ini.readInt(IniSection, "TrackBar1.Position", 0), 0, 9));
    marker(Section::Screenshots)->hide();
    // 6.
    f.control<QLineEdit>("Edit1")->setText(QString::number(ini.readInt(IniSection, "width", DefaultWidth)));
    // Button1Click runs only once both size edits hold the loaded values.
    f.control<QLineEdit>("Edit2")->setText(QString::number(ini.readInt(IniSection, "height", DefaultHeight)));
    // 7.
    f.sizing->Button1Click();
    // 8.
    f.control<QCheckBox>("EnableResizingAtStart")
        ->setChecked(ini.readBool(IniSection, "EnableResizingAtStart", true));
    // 9.
    // File names are bytes: a name that is not UTF-8 is shown as well as it can be, and its bytes are
    // what is saved and used for as long as the text stays as shown.
    const QString defaultFolder = f.platform.paths.documentsFolder() + QStringLiteral("/Lecternix");
    const std::string folder = ini.readString(IniSection, "Filedir", fileName(defaultFolder));
    // The bytes and their decoded text are kept as a pair; FiledirBytes compares the edit's text
    // against filedirRead_.
    filedirBytes_ = QByteArray::fromStdString(folder);
    filedirRead_ = QFile::decodeName(filedirBytes_);
    f.control<QLineEdit>("Filedir")->setText(filedirRead_);
    // 10.
    hideMarkers();
}

// All keys are set in memory and saved once. A failed save throws before the bad-number error
// does, so the file error is the one reported.
void Settings::Writeini() {
    // 1.
    const QString path = IniFilePath();
    profile::createFolders(fileName(path.left(path.lastIndexOf(u'/'))));
    profile::File ini(fileName(path));
    // 2. All keys go to the file in one replace. A size that is no number ends the keys at its own:
    // the ones before it are saved, as a write key by key would have left them.
    std::optional<QString> notANumber;
    // After the first parse that fails, later calls do nothing. Example: a width of "12x" records
    // "12x", so the height is skipped, and so are the slider, the resizing flag and the folder
    // below.
    auto number = [&](const char* key, const char* edit) {
        if (notANumber) return;
        const QString text = f.control<QLineEdit>(edit)->text();
        if (const auto v = profile::parseInt(text.toStdString()))
            ini.setInt(IniSection, key, *v);
        else
            notANumber = text;
    };
    // InitialInfo and the seven hotkey pairs are always written, even when a size is not a number.
    ini.setBool(IniSection, "InitialInfo", f.control<QCheckBox>("NoInitMessageCheckBox")->isChecked());
    for (int i = 0; i < 7; ++i) {
        ini.setInt(IniSection, n("key", i), f.hotkeyValues[i].key);
        ini.setInt(IniSection, n("Modifiers", i), std::int32_t(f.hotkeyValues[i].modifiers));
    }
    number("width", "Edit1");
    number("height", "Edit2");
    if (!notANumber) {
        ini.setInt(IniSection, "TrackBar1.Position", f.control<QSlider>("TrackBar1")->value());
        ini.setBool(IniSection, "EnableResizingAtStart",
                    f.control<QCheckBox>("EnableResizingAtStart")->isChecked());
        ini.setString(IniSection, "Filedir", FiledirBytes().toStdString());
    }
    // The file is saved even when a size was bad, so the keys set before it reach the disk; only
    // then is the number error thrown.
    if (!ini.save())
        throw std::runtime_error(
            ("Unable to write to " + path + " (" + QString::fromStdString(ini.problem()) + ").")
                .toStdString());
    if (notANumber)
        throw std::runtime_error(("'" + *notANumber + "' is not a valid integer value").toStdString());
}

// If Writeini throws, hideMarkers is skipped, so the markers stay shown and Button5 stays enabled.
// The hotkeys have already been re-registered with the current values by then.
void Settings::Button5Click() {
    f.Goaway();
    f.hotkeys->unregisterAll();
    f.hotkeys->activate();
    Writeini();
    hideMarkers();
}

void Settings::Image1Click() {
    Button5Click();
}
void Settings::Image2Click() {
    Button5Click();
}

void Settings::HotKey1Change() {
    markChanged(Section::Hotkeys);
}
void Settings::HotKey2Change() {
    markChanged(Section::Hotkeys);
}
void Settings::HotKey3Change() {
    markChanged(Section::Hotkeys);
}
void Settings::EnableResizingAtStartClick() {
    markChanged(Section::Resizing);
}
void Settings::FiledirChange() {
    markChanged(Section::Screenshots);
}

void Settings::markChanged(Section section) {
    marker(section)->show();
    f.control<QPushButton>("Button5")->setEnabled(true);
}

bool Settings::anyUnsaved() const {
    // isHidden, not isVisible: a marker stays "shown" while the window is in the tray.
    return !marker(Section::Hotkeys)->isHidden() || !marker(Section::Resizing)->isHidden() ||
           !marker(Section::Screenshots)->isHidden();
}

bool Settings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only a left-button release counts. The Resizing marker goes to Image2Click and the other
        // two markers go to Image1Click, and both end in Button5Click. The event is consumed.
        if (watched == marker(Section::Resizing))
            f.guarded([this] { Image2Click(); });
        else // Image1 and Image4
            f.guarded([this] { Image1Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QLabel* Settings::marker(Section section) const {
    switch (section) {
    case Section::Hotkeys:
        return f.control<QLabel>("Image1");
    case Section::Resizing:
        return f.control<QLabel>("Image2");
    // Screenshots breaks out of the switch and gets Image4, which the code after the switch also
    // returns for any other value.
    case Section::Screenshots:
        break;
    }
    return f.control<QLabel>("Image4");
}

void Settings::hideMarkers() {
    for (Settings::Section s : {Section::Hotkeys, Section::Resizing, Section::Screenshots})
        marker(s)->hide();
    // With Button5 disabled there is nothing to save until markChanged runs again.
    f.control<QPushButton>("Button5")->setEnabled(false);
}

} // namespace lx
