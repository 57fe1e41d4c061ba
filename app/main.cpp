// Lecternix: the presenter's companion.
#include "app/fonts.h"
#include "app/form1.h"
#include "platform/posix/linux_platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lecternix"));
    QApplication::setQuitOnLastWindowClosed(false);
    lx::loadFonts();
    lx::LinuxPlatform services;
    lx::Form1 form(services.platform());
    QObject::connect(&app, &QApplication::aboutToQuit, [] {});
    form.show();
    return QApplication::exec();
}
