// Lecternix: the presenter's companion.
#include "app/app_shell.h"
#include "app/command_line.h"
#include "app/fonts.h"
#include "app/form1.h"
#include "app/screen_fit.h"
#include "app/settings.h"
#include "capture/form2.h"
#include "platform/posix/linux_platform.h"
#include "platform/posix/posix_services.h"
#include "platform/presentation_program.h"
#include "platform/qt/single_instance.h"
#include "platform/x11/x11_session.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    // The command line is read before any display is needed: --help works everywhere.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const lx::CommandLine cl = lx::parseCommandLine(args);
    switch (cl.action) {
    case lx::CommandLine::Action::Help:
        std::fputs(qPrintable(lx::usageText()), stdout);
        return 0;
    case lx::CommandLine::Action::Version:
        std::fputs(qPrintable(lx::versionText()), stdout);
        return 0;
    case lx::CommandLine::Action::UsageError:
        std::fprintf(stderr, "lecternix: %s\n\n%s", qPrintable(cl.error), qPrintable(lx::usageText()));
        return 2;
    case lx::CommandLine::Action::Run:
        break;
    }
    if (cl.debugLog) lx::CategoryDebugLog::enable();

    const lx::DisplayChoice display = lx::chooseDisplay();
    const QString notice = lx::displayNotice(display, QStringLiteral("Lecternix"));
    if (!notice.isEmpty()) std::fprintf(stderr, "lecternix: %s\n", qPrintable(notice));
    if (display == lx::DisplayChoice::NoDisplay) return 1;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lecternix"));

    // One Lecternix per desktop: a second start brings the running window forward and ends.
    lx::SingleInstance instance(lx::instanceSocketPath(QStringLiteral("lecternix")));
    QString why;
    switch (instance.claim(&why)) {
    case lx::SingleInstance::Claim::Forwarded:
        std::fprintf(stdout, "Lecternix is running already: its window was brought forward.\n");
        return 0;
    case lx::SingleInstance::Claim::Failed:
        std::fprintf(stderr, "lecternix: another Lecternix runs and did not answer: %s\n", qPrintable(why));
        return 1;
    case lx::SingleInstance::Claim::First:
        if (!why.isEmpty())
            std::fprintf(stderr, "lecternix: a second start will not find this one: %s\n", qPrintable(why));
        break;
    }

    // Ties the windows to the installed desktop entry (its icon and name in docks and task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lecternix.Lecternix"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The window stays reachable in the tray; only the exit path ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    lx::loadFonts();
    // The presentation program: --presentation-program for this run, else the settings file's choice.
    QString program = cl.presentationProgram.value_or(QString());
    if (program.isEmpty())
        program =
            lx::Settings::presentationProgramIn(lx::Settings::iniFileIn(lx::XdgPaths().documentsFolder()));
    lx::LinuxPlatform services(lx::presentationProgramOrDefault(program));
    lx::Form1 form(services.platform());
    form.form2 = new lx::Form2(&form); // hidden until a thumbnail is clicked
    lx::fitToScreen(form);             // centred, title bar on the screen, scrolls where too small
    QObject::connect(&instance, &lx::SingleInstance::comeForward, &form,
                     [&form] { form.shell->BringForward(); });
    form.show();
    if (display != lx::DisplayChoice::X11)
        QTimer::singleShot(0, &form, [&services, notice] { services.platform().dialogs.message(notice); });
    return QApplication::exec();
}
