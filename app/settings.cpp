#include "app/settings.h"

#include "app/form1.h"

namespace lx {

Settings::Settings(Form1& form) : QObject(&form), f(form) {}

QString Settings::IniFilePath() const {
    return f.platform.paths.documentsFolder() + QStringLiteral("/Lecternix/Lecternix.ini");
}
void Settings::Readini() {}
void Settings::Writeini() {}
void Settings::Button5Click() {}
void Settings::Image1Click() {
    Button5Click();
}
void Settings::Image2Click() {
    Button5Click();
}
void Settings::HotKey1Change() {}
void Settings::HotKey2Change() {}
void Settings::HotKey3Change() {}
void Settings::EnableResizingAtStartClick() {}
void Settings::FiledirChange() {}

} // namespace lx
