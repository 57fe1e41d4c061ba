#include "app/app_shell.h"

#include "app/form1.h"

#include <QApplication>
#include <QMenu>

namespace lx {

AppShell::AppShell(Form1& form) : QObject(&form), f(form) {}
AppShell::~AppShell() = default;

void AppShell::updateN1Caption() {}
void AppShell::showInfoPanelAtStart() {}

bool AppShell::FormCloseQuery() {
    for (int id = 1; id <= 7; ++id)
        f.platform.hotkeys.unregisterHotKey(id);
    return true;
}
void AppShell::FormClose() {
    f.setAcceptDrops(false);
}
void AppShell::Image3Click() {
    MinimizeToTray();
}
void AppShell::Restore1Click() {
    RestoreForm();
}
void AppShell::Rightsizenow1Click() {}
void AppShell::N1Click() {}
void AppShell::Excit1Click() {
    QApplication::exit(0);
}
void AppShell::SRColorButton3Click() {}
void AppShell::Label32Click() {}
void AppShell::MinimizeToTray() {}
void AppShell::RestoreForm() {}

} // namespace lx
