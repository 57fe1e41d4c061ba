// One desktop screenshot on the real X11 screen, with every other service faked and Qt offscreen,
// so screens of any depth can be tried. Prints the status line and the debug log.
// Usage: screenshot_driver <folder> <compression level>
#include "app/form1.h"
#include "platform/fake/fakes.h"
#include "platform/x11/x11_screen.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot_driver <folder> <level>\n");
        return 2;
    }
    lx::X11Screen screen;
    lx::fake::FakeServices fakes;
    lx::Platform platform = fakes.with({.screen = &screen});
    lx::Form1 form(platform);
    fakes.log.lines.clear();
    form.control<QLineEdit>("Filedir")->setText(QString::fromLocal8Bit(argv[1]));
    form.control<QSlider>("TrackBar1")->setValue(atoi(argv[2]));
    form.control<QPushButton>("SRColorButton5")->click();
    std::printf("status: %s\n", qPrintable(form.control<QLabel>("Label14")->text()));
    for (const QString& line : fakes.log.lines)
        std::printf("log: %s\n", qPrintable(line));
    return 0;
}
