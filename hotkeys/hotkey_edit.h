#pragma once
// The hotkey editor: a key-capture field holding one key (a virtual-key code) plus Shift, Ctrl and
// Alt. Only the user's own edits raise `userChanged`; values set by the program do not.
#include <QLineEdit>
#include <cstdint>

namespace lx {

// Modifier bits as the settings file stores them.
enum HotkeyModifier : unsigned { ModAlt = 1, ModCtrl = 2, ModShift = 4 };

struct HotkeyCombo {
    std::uint16_t vk = 0;
    unsigned modifiers = 0;
    friend bool operator==(const HotkeyCombo&, const HotkeyCombo&) = default;
};

// "Ctrl + Alt + N"; "None" for no key.
QString hotkeyText(const HotkeyCombo& c);
// The virtual-key code of a Qt key (keypad keys by `keypad`), or 0.
std::uint16_t vkFromQtKey(int qtKey, bool keypad);

class HotkeyEdit : public QLineEdit {
    Q_OBJECT
public:
    HotkeyEdit(QWidget* parent, const char* name, int x, int y, int w, int h, const QString& hint);

    HotkeyCombo value() const { return value_; }
    // Set by the program: shown at once, no change notification. Its modifiers become the
    // substitute for a refused Shift combination.
    void setValue(const HotkeyCombo& c);
    // Editors that do not take Shift replace a typed Shift combination by the key with the
    // substitute modifiers (Ctrl+Alt unless the program set others).
    void setRefusesShift(bool on) { refusesShift_ = on; }
    // What the user's key press becomes under this editor's rule.
    HotkeyCombo accept(HotkeyCombo typed) const;
    // Marks a combination that the system refused, with the reason in a few plain words, so the user
    // sees the key is dead and why; an empty reason clears the mark. A new value clears it too: that
    // combination has not been tried yet.
    void setRefused(const QString& reason);
    bool isRefused() const { return !refusal_.isEmpty(); }
    QString refusal() const { return refusal_; }

Q_SIGNALS:
    void userChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void show(const HotkeyCombo& c, unsigned heldModifiers = 0);
    void changeValue(const HotkeyCombo& c);
    HotkeyCombo value_;
    unsigned substitute_ = ModCtrl | ModAlt;
    bool refusesShift_ = false;
    QString refusal_;
    QString hint_;
};

} // namespace lx
