/*
 * Registers seven global hotkeys from the editors' values and routes their presses to slide and
 * screenshot actions. Ids 1 to 7 index ActionNames, f.hotkeyValues and the editors alike. The
 * Controlpptx checkbox records whether the set is active, and Button4 toggles between activate and
 * deactivate. While the set is active the editors are disabled, so the registered combinations
 * cannot be changed underneath it.
 */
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

// Why a combination was refused, in a few plain words; empty when it was registered.
QString refusalText(const HotkeyRegistration& r) {
    using Outcome = HotkeyRegistration::Outcome;
    switch (r.outcome) {
    case Outcome::Registered:
        return {};
    case Outcome::HeldByOwnHotkey:
        // heldBy is the 1-based id of the conflicting hotkey; any value outside 1..7 gets the
        // general text.
        if (r.heldBy >= 1 && r.heldBy <= 7)
            return QStringLiteral("Already used by \"%1\".").arg(QLatin1String(ActionNames[r.heldBy - 1]));
        return QStringLiteral("Already used by another hotkey of this program.");
    case Outcome::NoSuchKey:
        return QStringLiteral("This keyboard has no such key.");
    case Outcome::NoXServer:
        return QStringLiteral("There is no X server to register it with.");
    case Outcome::TakenByOtherProgram:
        // TakenByOtherProgram, and any outcome not listed, end at the text below.
        break;
    }
    return QStringLiteral("Taken by another program.");
}
} // namespace

HotkeyCombo comboFromStored(const HotkeyValue& v) {
    // Stored bits 1, 2 and 4 stand for Alt, Ctrl and Shift; for example, stored 6 becomes Ctrl |
    // Shift.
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
        // The editor's value is written back to f.hotkeyValues before registering, even when
        // registration then fails.
        f.hotkeyValues[id - 1] = v;
        // A refused combination would leave the key silently dead: mark its editor with the reason.
        const QString refusal = refusalText(f.platform.hotkeys.registerHotKey(id, v.modifiers, v.key));
        e->setRefused(refusal);
        if (!refusal.isEmpty())
            f.LogMe(QStringLiteral("Hotkey %1 (%2) not registered: %3: %4")
                        .arg(id)
                        .arg(QLatin1String(ActionNames[id - 1]), hotkeyText(e->value()), refusal));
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
    // Ids 1 and 2 act only while Controlpptx is ticked; ids 3 to 7 act whatever its state.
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
