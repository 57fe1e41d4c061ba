#pragma once
// The Hotkeys section: seven editors, the toggle, registration and routing of presses.
#include <QObject>
#include <array>

namespace lx {
class Form1;
class HotkeyEdit;
struct HotkeyCombo;
struct HotkeyValue;

// Stored value <-> editor value; every combination the editor can yield comes back unchanged.
HotkeyCombo comboFromStored(const HotkeyValue& v);
HotkeyValue storedFromCombo(const HotkeyCombo& c);

class Hotkeys : public QObject {
    Q_OBJECT
public:
    explicit Hotkeys(Form1& form);
    ~Hotkeys() override;

    void fillEditors(); // stored values -> editors
    void setEditorsEnabled(bool on);
    void Button4Click();
    void activate(); // editors -> stored values, register ids 1..7
    void deactivate();
    void unregisterAll();
    void onHotkey(int id);

    HotkeyEdit* editor(int id) const { return editors_[std::size_t(id - 1)]; }

private:
    void buildSection();
    Form1& f;
    std::array<HotkeyEdit*, 7> editors_{};
};

} // namespace lx
