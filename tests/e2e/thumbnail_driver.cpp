// One thumbnail capture of the primary slot on the real X11 screen and window system, with every
// other service faked and Qt offscreen. Prints the monitor list entries, captures once as the timer
// tick does, and writes the thumbnail and the enlarged view's picture as PNG files.
// Usage: thumbnail_driver <show type> <slot name> <monitor row, -1 for none> <thumbnail.png> <big.png>
//        [presentation program: slidehost (default) or impress]
#include "app/form1.h"
#include "capture/form2.h"
#include "capture/thumbnails.h"
#include "platform/fake/fakes.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_window_system.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto program = argc == 7 ? lx::presentationProgramNamed(QString::fromLocal8Bit(argv[6]))
                                   : std::optional(lx::PresentationProgram::Slidehost);
    if ((argc != 6 && argc != 7) || !program) {
        std::fprintf(stderr,
                     "usage: thumbnail_driver <show type> <slot name> <row> <thumbnail.png> <big.png> "
                     "[slidehost|impress]\n");
        return 2;
    }
    lx::X11WindowSystem windows;
    lx::X11Screen screen;
    lx::fake::FakeServices fakes;
    lx::Platform platform = fakes.with({.windows = &windows, .screen = &screen});
    platform.program = *program;
    lx::Form1 form(platform);
    form.form2 = new lx::Form2(&form);
    auto* list = form.control<QListWidget>("MonitorListBox001");
    for (int i = 0; i < list->count(); ++i)
        std::printf("entry: %s\n", qPrintable(list->item(i)->text()));

    // The slot as the slot panel shows a running show.
    auto* type = form.findChild<QLabel*>(QStringLiteral("LabelShowType001"));
    if (!type) {
        type = new QLabel(form.control("Controls001"));
        type->setObjectName(QStringLiteral("LabelShowType001"));
    }
    type->setText(QString::fromLocal8Bit(argv[1]));
    form.control<QLabel>("Labelname001")->setText(QString::fromLocal8Bit(argv[2]));
    const int row = atoi(argv[3]);
    if (row >= 0 && row < list->count()) list->item(row)->setSelected(true);
    form.control<QCheckBox>("CheckBox1")->setChecked(true);

    form.thumbnails->ScreenShotTimer001Timer();
    for (const QString& line : fakes.log.lines)
        std::printf("log: %s\n", qPrintable(line));
    const QPixmap thumb = form.control<QLabel>("PowerPointShot001")->pixmap();
    std::printf("thumbnail: %s\n", thumb.isNull() ? "none" : "shown");
    if (!thumb.isNull()) thumb.toImage().save(QString::fromLocal8Bit(argv[4]));
    form.form2->bitmap().save(QString::fromLocal8Bit(argv[5]));
    return 0;
}
