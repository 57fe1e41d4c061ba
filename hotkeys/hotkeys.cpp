#include "hotkeys/hotkeys.h"

#include "app/form1.h"
#include "app/settings.h"
#include "capture/screenshots.h"
#include "hotkeys/hotkey_edit.h"
#include "slots/slots.h"

#include <QCheckBox>
#include <QPushButton>

namespace lx {

namespace {
const QString Active = QStringLiteral("Hotkeys are active");
const QString NotActive = QStringLiteral("Hotkeys not active");
const char* const ActionNames[7] = {
    "Next Slide (active)",       "Previous Slide (active)",  "Screenshot key",
    "Next Slide (primary)",      "Previous Slide (primary)", "Next Slide (secondary)",
    "Previous Slide (secondary)"};
} // namespace

HotkeyCombo comboFromStored(const HotkeyValue& v) {
    HotkeyCombo c{v.key, 0};
    if (v.modifiers & 1) c.modifiers |= ModAlt;
    if (v.modifiers & 2) c.modifiers |= ModCtrl;
    if (v.modifiers & 4) c.modifiers |= ModShift;
    return c;
}

HotkeyValue storedFromCombo(const HotkeyCombo& c) {
    unsigned m = 0;
    if (c.modifiers & ModShift) m += 4;
    if (c.modifiers & ModAlt) m += 1;
    if (c.modifiers & ModCtrl) m += 2;
    return {c.vk, m};
}

Hotkeys::Hotkeys(Form1& form) : QObject(&form), f(form) {
    buildSection();
}
Hotkeys::~Hotkeys() = default;

void Hotkeys::fillEditors() {
    for (int id = 1; id <= 7; ++id)
        editor(id)->setValue(comboFromStored(f.hotkeyValues[id - 1]));
}

void Hotkeys::setEditorsEnabled(bool on) {
    for (auto* e : editors_)
        e->setEnabled(on);
}

void Hotkeys::Button4Click() {
    if (f.control<QCheckBox>("Controlpptx")->isChecked())
        deactivate();
    else
        activate();
}

void Hotkeys::activate() {
    f.Goaway();
    setEditorsEnabled(false);
    for (int id = 1; id <= 7; ++id) {
        HotkeyEdit* e = editor(id);
        const HotkeyValue v = storedFromCombo(e->value());
        f.hotkeyValues[id - 1] = v;
        // A refused combination would leave the key silently dead: mark its editor and say so.
        const bool ok = f.platform.hotkeys.registerHotKey(id, v.modifiers, v.key);
        e->setTaken(!ok);
        if (!ok)
            f.LogMe(QStringLiteral("Hotkey %1 (%2) could not be registered: %3 is taken or has no key here")
                        .arg(id)
                        .arg(QLatin1String(ActionNames[id - 1]), hotkeyText(e->value())));
    }
    f.control<QPushButton>("Button4")->setText(Active);
    f.control<QCheckBox>("Controlpptx")->setChecked(true);
    f.control("Spy")->show();
}

void Hotkeys::deactivate() {
    f.Goaway();
    unregisterAll();
    f.control<QPushButton>("Button4")->setText(NotActive);
    f.control<QCheckBox>("Controlpptx")->setChecked(false);
    f.control("Spy")->hide();
    setEditorsEnabled(true);
}

void Hotkeys::unregisterAll() {
    for (int id = 1; id <= 7; ++id)
        f.platform.hotkeys.unregisterHotKey(id);
}

void Hotkeys::onHotkey(int id) {
    const bool on = f.control<QCheckBox>("Controlpptx")->isChecked();
    switch (id) {
    case 1:
        if (on) f.slots->NextSlide();
        break;
    case 2:
        if (on) f.slots->PreviousSlide();
        break;
    case 3:
        f.screenshots->ScreenShotToFile();
        break;
    case 4:
        f.slots->SRColorButton2Click();
        break;
    case 5:
        f.slots->SRColorButton7Click();
        break;
    case 6:
        f.slots->SRColorButton10Click();
        break;
    case 7:
        f.slots->SRColorButton9Click();
        break;
    default:
        break; // not ours
    }
}

} // namespace lx
