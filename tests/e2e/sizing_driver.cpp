// The main window on the real X11 window system (its own connection to $DISPLAY) with every other
// service faked and Qt offscreen, driven by lines on stdin:
//   set <field> <text> | click <button> | get <field>  -> "text: <text>"
//   program <slidehost|impress>  -> the presentation program whose frame windows are sized
//   windows <class>  -> per window, top first: "window <id> <left> <top> <width> <height> <picture
//                       width>x<height> <centre pixel #rrggbb or none> <title>"
// Prints "ready" once started, "done" after each command and "<kind>: <text>" for each box shown.
// Usage: sizing_driver [Documents folder holding Lecternix/Lecternix.ini]
#include "app/fonts.h"
#include "app/form1.h"
#include "platform/fake/fakes.h"
#include "platform/x11/x11_window_system.h"
#include "slidehost/model/inprocess.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lx::loadFonts();

    lx::X11WindowSystem windows;
    lx::fake::FakeServices fakes;
    lx::slidehost::useInProcessHost(fakes.automation);
    QTemporaryDir home;
    fakes.paths.documents = argc > 1 ? QString::fromLocal8Bit(argv[1]) : home.path();
    fakes.dialogs.whileOpen = [&] {
        const auto& s = fakes.dialogs.shown.back();
        std::printf("%s: %s\n", qPrintable(s.kind), qPrintable(s.text));
        std::fflush(stdout);
    };
    lx::Platform platform = fakes.with({.windows = &windows});
    lx::Form1 form(platform);
    std::printf("ready\n");
    std::fflush(stdout);

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(u' ');
        if (words.size() >= 2 && words[0] == QLatin1String("set"))
            form.control<QLineEdit>(words[1].toLatin1().constData())->setText(words.mid(2).join(u' '));
        else if (words.size() == 2 && words[0] == QLatin1String("click"))
            form.control<QPushButton>(words[1].toLatin1().constData())->click();
        else if (words.size() == 2 && words[0] == QLatin1String("get"))
            std::printf("text: %s\n",
                        qPrintable(form.control<QLineEdit>(words[1].toLatin1().constData())->text()));
        else if (words.size() == 2 && words[0] == QLatin1String("program"))
            platform.program = lx::presentationProgramNamed(words[1]).value_or(platform.program);
        else if (words.size() == 2 && words[0] == QLatin1String("windows"))
            for (lx::WindowId w : windows.windowsOfClass(words[1])) {
                const lx::OuterRect r = windows.outerRect(w);
                const QImage picture = windows.grabWindow(w);
                const QString centre =
                    picture.isNull() ? QStringLiteral("none")
                                     : picture.pixelColor(picture.width() / 2, picture.height() / 2).name();
                std::printf("window %u %d %d %d %d %dx%d %s %s\n", w, r.left, r.top, r.width(), r.height(),
                            picture.width(), picture.height(), qPrintable(centre),
                            windows.windowText(w, 255).toUtf8().constData());
            }
        std::printf("done\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
