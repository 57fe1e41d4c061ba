#pragma once
// The Hotkeys section: seven editors, the toggle, registration and routing of presses.
#include <QObject>

namespace lx {
class Form1;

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

private:
    Form1& f;
};

} // namespace lx
