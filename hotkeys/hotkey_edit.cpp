/*
 * Turns key presses into a virtual-key code plus modifier bits and shows the result as text in a
 * read-only line edit. keyPressEvent maps Qt's key and modifiers, passes them through accept (the
 * Shift rule), stores value_ and emits userChanged. setValue stores a value without the signal and
 * records its modifiers as the Shift substitute. While only modifiers are held the field shows
 * just those, and releasing a key or losing focus brings back the stored combination.
 */
#include "hotkeys/hotkey_edit.h"

#include "app/widgets.h"
#include "platform/vk_keys.h"

#include <QKeyEvent>

namespace lx {

namespace {
QString modifierText(unsigned m) {
    QString t;
    // The order is always Ctrl, Shift, Alt, each followed by " + ", so Ctrl|Alt reads "Ctrl + Alt
    // + ".
    if (m & ModCtrl) t += QStringLiteral("Ctrl + ");
    if (m & ModShift) t += QStringLiteral("Shift + ");
    if (m & ModAlt) t += QStringLiteral("Alt + ");
    return t;
}

unsigned modifiersOf(Qt::KeyboardModifiers m) {
    unsigned out = 0;
    if (m & Qt::AltModifier) out |= ModAlt;
    if (m & Qt::ControlModifier) out |= ModCtrl;
    if (m & Qt::ShiftModifier) out |= ModShift;
    return out;
}
} // namespace

QString hotkeyText(const HotkeyCombo& c) {
    if (c.vk == 0) return QStringLiteral("None");
    return modifierText(c.modifiers) + vkName(c.vk);
}

std::uint16_t vkFromQtKey(int k, bool keypad) {
    if (keypad) {
        // Keypad digits are offsets from 0x60, so keypad 5 gives 0x65. Keypad keys not listed here
        // fall through to the main mapping below.
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return std::uint16_t(0x60 + (k - Qt::Key_0));
        switch (k) {
        case Qt::Key_Asterisk:
            return 0x6A;
        case Qt::Key_Plus:
            return 0x6B;
        case Qt::Key_Comma:
            return 0x6C;
        case Qt::Key_Minus:
            return 0x6D;
        case Qt::Key_Period:
            return 0x6E;
        case Qt::Key_Slash:
            return 0x6F;
        case Qt::Key_Enter:
            return 0x0D;
        default:
            break;
        }
    }
    // Qt's codes for A–Z and 0–9 equal their ASCII values and are returned unchanged. F-keys are
    // offsets from 0x70, so F1 gives 0x70 and F12 gives 0x7B.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return std::uint16_t(k);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return std::uint16_t(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return std::uint16_t(0x70 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Print:
        return 0x2C;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    case Qt::Key_Menu:
        return 0x5D;
    // Punctuation, also as Shift gives it on a US layout.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 0xBA;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return 0xBB;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return 0xBC;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return 0xBD;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return 0xBE;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 0xBF;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 0xC0;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 0xDB;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 0xDC;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 0xDD;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 0xDE;
    // Shifted digits map back to their digit key, so Shift + 1 arriving as Key_Exclam still
    // records '1' with Shift.
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        // Modifier keys alone and unlisted keys give 0, which keyPressEvent treats as no key
        // typed.
        return 0;
    }
}

HotkeyEdit::HotkeyEdit(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& hint)
    : QLineEdit(parent), hint_(hint) {
    setObjectName(QLatin1String(name));
    setGeometry(x, y, w, h);
    setFont(tahoma(11));
    setToolTip(hint);
    setAccessibleDescription(hint); // the name says which hotkey it is
    setReadOnly(true);              // the text is ours; keys are captured below
    setContextMenuPolicy(Qt::NoContextMenu);
    // value_ starts with vk 0, so the field first reads "None".
    show(value_);
}

void HotkeyEdit::setValue(const HotkeyCombo& c) {
    value_ = c;
    // A value without modifiers keeps the previous substitute.
    if (c.modifiers) substitute_ = c.modifiers;
    show(c);
}

HotkeyCombo HotkeyEdit::accept(HotkeyCombo typed) const {
    // The whole modifier set is replaced, not just Shift: with the default substitute,
    // Shift+Ctrl+F5 becomes Ctrl+Alt+F5.
    if (refusesShift_ && (typed.modifiers & ModShift)) typed.modifiers = substitute_;
    return typed;
}

void HotkeyEdit::setTaken(bool taken) {
    taken_ = taken;
    if (taken) {
        QPalette pal = palette();
        pal.setColor(QPalette::Text, QColor(0xE0, 0x00, 0x00));
        setPalette(pal);
    } else {
        // A default palette returns the red text to the standard colours.
        setPalette(QPalette());
    }
    setToolTip(taken ? hint_ +
                           QStringLiteral("\nThis combination is taken by another program: pick another one.")
                     : hint_);
}

void HotkeyEdit::show(const HotkeyCombo& c, unsigned held) {
    // A non-zero held shows only the modifiers held so far, ending in " + ".
    setText(held ? modifierText(held) : hotkeyText(c));
}

void HotkeyEdit::keyPressEvent(QKeyEvent* e) {
    const unsigned mods = modifiersOf(e->modifiers());
    const std::uint16_t vk = vkFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (vk == 0) { // a modifier alone: show what is held so far
        show(value_, mods);
        return;
    }
    // The base handler is never called, so typed characters never enter the text.
    value_ = accept({vk, mods});
    show(value_);
    Q_EMIT userChanged();
}

// Releasing any key, a modifier included, returns the partial display to the stored value.
void HotkeyEdit::keyReleaseEvent(QKeyEvent*) {
    show(value_);
}

void HotkeyEdit::focusOutEvent(QFocusEvent* e) {
    show(value_);
    QLineEdit::focusOutEvent(e);
}

} // namespace lx
