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
#include <QSlider>
#include <algorithm>
#include <stdexcept>

namespace lx {

namespace {

constexpr const char* IniSection = "PowerPoint";
constexpr std::uint16_t DefaultKeys[7] = {78, 80, 82, 83, 84, 85, 86}; // N, P, R, S, T, U, V
constexpr int DefaultModifiers = 3;                                    // Ctrl+Alt
constexpr int DefaultWidth = 1188;
constexpr int DefaultHeight = 720;

std::string fileName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string n(const char* stem, int i) {
    return stem + std::to_string(i + 1);
}

} // namespace

Settings::Settings(Form1& form) : QObject(&form), f(form) {
    // The pictures are the shell's; a click on a marker saves.
    for (Settings::Section s : {Section::Hotkeys, Section::Resizing, Section::Screenshots})
        marker(s)->installEventFilter(this);
    connect(f.control<QCheckBox>("EnableResizingAtStart"), &QCheckBox::toggled, this,
            [h = f.handler([this] { EnableResizingAtStartClick(); })](bool) { h(); });
    connect(f.control<QLineEdit>("Filedir"), &QLineEdit::textChanged, this,
            [h = f.handler([this] { FiledirChange(); })](const QString&) { h(); });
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
    f.control<QLineEdit>("Edit2")->setText(QString::number(ini.readInt(IniSection, "height", DefaultHeight)));
    // 7.
    f.sizing->Button1Click();
    // 8.
    f.control<QCheckBox>("EnableResizingAtStart")
        ->setChecked(ini.readBool(IniSection, "EnableResizingAtStart", true));
    // 9.
    const QString defaultFolder = f.platform.paths.documentsFolder() + QStringLiteral("/Lecternix");
    f.control<QLineEdit>("Filedir")->setText(
        QString::fromStdString(ini.readString(IniSection, "Filedir", defaultFolder.toStdString())));
    // 10.
    hideMarkers();
}

void Settings::Writeini() {
    // 1.
    const QString path = IniFilePath();
    profile::createFolders(fileName(path.left(path.lastIndexOf(u'/'))));
    profile::File ini(fileName(path));
    // 2. A refused key ends the write; the keys before it stay written.
    auto put = [&](bool written) {
        if (!written) throw std::runtime_error(("Unable to write to " + path).toStdString());
    };
    auto number = [](const QString& text) {
        const auto v = profile::parseInt(text.toStdString());
        if (!v) throw std::runtime_error(("'" + text + "' is not a valid integer value").toStdString());
        return *v;
    };
    put(ini.writeBool(IniSection, "InitialInfo", f.control<QCheckBox>("NoInitMessageCheckBox")->isChecked()));
    for (int i = 0; i < 7; ++i) {
        put(ini.writeInt(IniSection, n("key", i), f.hotkeyValues[i].key));
        put(ini.writeInt(IniSection, n("Modifiers", i), std::int32_t(f.hotkeyValues[i].modifiers)));
    }
    put(ini.writeInt(IniSection, "width", number(f.control<QLineEdit>("Edit1")->text())));
    put(ini.writeInt(IniSection, "height", number(f.control<QLineEdit>("Edit2")->text())));
    put(ini.writeInt(IniSection, "TrackBar1.Position", f.control<QSlider>("TrackBar1")->value()));
    put(ini.writeBool(IniSection, "EnableResizingAtStart",
                      f.control<QCheckBox>("EnableResizingAtStart")->isChecked()));
    put(ini.writeString(IniSection, "Filedir", f.control<QLineEdit>("Filedir")->text().toStdString()));
}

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
    case Section::Screenshots:
        break;
    }
    return f.control<QLabel>("Image4");
}

void Settings::hideMarkers() {
    for (Settings::Section s : {Section::Hotkeys, Section::Resizing, Section::Screenshots})
        marker(s)->hide();
    f.control<QPushButton>("Button5")->setEnabled(false);
}

} // namespace lx
