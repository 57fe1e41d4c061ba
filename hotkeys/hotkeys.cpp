#include "hotkeys/hotkeys.h"

#include "app/form1.h"

namespace lx {

Hotkeys::Hotkeys(Form1& form) : QObject(&form), f(form) {}
Hotkeys::~Hotkeys() = default;

void Hotkeys::fillEditors() {}
void Hotkeys::setEditorsEnabled(bool) {}
void Hotkeys::Button4Click() {}
void Hotkeys::activate() {}
void Hotkeys::deactivate() {}
void Hotkeys::unregisterAll() {
    for (int id = 1; id <= 7; ++id)
        f.platform.hotkeys.unregisterHotKey(id);
}
void Hotkeys::onHotkey(int) {}

} // namespace lx
