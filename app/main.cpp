// Lecternix: the presenter's companion.
#include "app/fonts.h"
#include "app/form1.h"
#include "app/screen_fit.h"
#include "app/settings.h"
#include "capture/form2.h"
#include "platform/posix/linux_platform.h"
#include "platform/posix/posix_services.h"
#include "platform/presentation_program.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lecternix"));
    // Ties the windows to the installed desktop entry (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lecternix.Lecternix"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The window stays reachable in the tray; only the exit path ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    lx::loadFonts();
    // The presentation program: --presentation-program for this run, else the settings file's choice.
    QString program = lx::presentationProgramOption(QCoreApplication::arguments());
    if (program.isEmpty())
        program =
            lx::Settings::presentationProgramIn(lx::Settings::iniFileIn(lx::XdgPaths().documentsFolder()));
    lx::LinuxPlatform services(lx::presentationProgramOrDefault(program));
    lx::Form1 form(services.platform());
    form.form2 = new lx::Form2(&form); // hidden until a thumbnail is clicked
    lx::fitToScreen(form);             // centred, title bar on the screen, scrolls where too small
    form.show();
    return QApplication::exec();
}
