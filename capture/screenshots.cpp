/*
 * Builds the screenshot section's controls on the Form1 panel Panel16, wires its buttons, slider
 * and status label, and saves the whole desktop as a PNG on demand. The handlers find these
 * controls again by their object names through f.control, so those names tie the constructor to
 * the handlers. ScreenShotToFile makes sure the folder exists, records the new path in
 * f.LastScreenshotPath, captures the virtual screen, shows a scaled preview, writes the file at
 * the slider's level and reports the result on Label14. Clicking Label14 then opens that path's
 * folder.
 */
#include "capture/screenshots.h"

#include "app/form1.h"
#include "app/settings.h"
#include "app/widgets.h"
#include "capture/png_writer.h"
#include "capture/shot_name.h"
#include "platform/profile.h"
#include "platform/system_reason.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <stdexcept>
#include <system_error>

// The sound stored with the program lives in this library; keep it linked in.
static void initSounds() {
    Q_INIT_RESOURCE(sounds);
}

namespace lx {

namespace {
// Text colour for this section's captions.
const QColor Caption(0xFE, 0xFE, 0xFE);
} // namespace

Screenshots::Screenshots(Form1& form) : QObject(&form), f(form) {
    initSounds();
    // Every widget created below is a child of Panel16, and the positions are in its coordinates.
    auto* body = f.control("Panel16");
    auto* take = new ColorButton(
        body, "SRColorButton5", 128, 6, 120, 19, QStringLiteral("Take screenshot now"),
        ColorButton::Border::Black,
        QStringLiteral("This will copy the entire desktop to a file in the specified folder"));
    auto* open = new ColorButton(body, "SRColorButton6", 128, 27, 120, 19, QStringLiteral("Open folder"));
    makeLabel(body, "Label10", 5, 49, 101, 16, QStringLiteral("Screenshot folder"), Caption);
    auto* set = new ColorButton(body, "SRColorButton4", 250, 48, 21, 21, QStringLiteral("Set"),
                                ColorButton::Border::Black,
                                QStringLiteral("Opens a dialog that lets you choose a folder"));
    makeLabel(body, "Label13", 5, 77, 112, 32, QStringLiteral("Compression level  (0 = best quality)"),
              Caption)
        ->setWordWrap(true);
    // Label15 shows the slider's value as TrackBar1Change updates it; its black window colour
    // appears only because autoFillBackground is set below.
    auto* level = makeLabel(body, "Label15", 253, 81, 11, 24, QStringLiteral("0"), Caption, 20);
    level->setToolTip(
        QStringLiteral("0 is best quality, 9 is smallest file size  still with acceptable quality. "
                       "So play a little to see what works for you."));
    level->setAutoFillBackground(true);
    QPalette pal = level->palette();
    pal.setColor(QPalette::Window, Qt::black);
    level->setPalette(pal);
    auto* preview = new QLabel(body);
    // ScreenShotToFile finds this preview by this object name.
    preview->setObjectName(QStringLiteral("ScreenShotImage"));
    preview->setGeometry(277, -1, 241, 136);
    preview->setScaledContents(true);

    f.control<QLineEdit>("Filedir")->setToolTip(
        QStringLiteral("Folder where all screenshots will be stored"));
    auto* slider = f.control<QSlider>("TrackBar1");
    // A tick interval and page step of 1 make each click or tick one compression level.
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    slider->setToolTip(QStringLiteral("Sets the compression level (0-9)"));
    slider->raise(); // lies over the section's body
    auto* status = f.control<QLabel>("Label14");
    QFont font = status->font();
    font.setUnderline(true);
    status->setFont(font);
    status->setCursor(Qt::PointingHandCursor);
    status->setToolTip(QStringLiteral("Click to open the screenshot folder"));
    // Lets eventFilter turn a left-click on the status text into Label14Click.
    status->installEventFilter(this);

    connect(take, &QPushButton::clicked, this, f.handler([this] { SRColorButton5Click(); }));
    connect(open, &QPushButton::clicked, this, f.handler([this] { SRColorButton6Click(); }));
    connect(set, &QPushButton::clicked, this, f.handler([this] { SRColorButton4Click(); }));
    connect(slider, &QSlider::valueChanged, this, f.handler([this] { TrackBar1Change(); }));
}

Screenshots::~Screenshots() = default;

bool Screenshots::eventFilter(QObject* watched, QEvent* event) {
    // A release inside the label counts as a click, so pressing and then dragging off before
    // release does nothing. Returning true keeps the label from handling that release itself.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        static_cast<QWidget*>(watched)->rect().contains(
            static_cast<QMouseEvent*>(event)->position().toPoint())) {
        f.guarded([this] { Label14Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Screenshots::clearStatus() {
    f.control<QLabel>("Label14")->clear();
}

void Screenshots::SRColorButton5Click() {
    ScreenShotToFile();
}

void Screenshots::ScreenShotToFile() {
    // 1. The folder as typed, created with its parents; an empty text ends everything here. Its bytes
    // are used, so a name that is not UTF-8 names the folder it came from.
    const QByteArray folder = f.settings->FiledirBytes();
    // This throw comes before LastScreenshotPath or the status label is touched, so both keep the
    // previous shot.
    if (folder.isEmpty()) throw std::runtime_error("Unable to create directory");
    profile::createFolders(folder.toStdString()); // a failure shows when the file is written

    // 2. - 3.
    const QString name = shotFileName(f.platform.paths.now());
    const QByteArray file = shotPath(folder, name);
    // Set before the capture, so Label14Click opens this folder even when the save fails.
    f.LastScreenshotPath = QFile::decodeName(file);

    // 4. Capture and save in nested stages; each logs its own marker and the operation goes on.
    bool saved = false;
    QString why;
    try {
        Screen& screen = f.platform.screen;
        // An exception from virtualScreen or depth skips the inner handlers and is logged only as
        // e3, and why stays empty.
        const QRect area = screen.virtualScreen();
        const int depth = screen.depth();
        try {
            try {
                const QImage shot = screen.capture(area);
                // A null image is reported as "nothing captured" through the std::exception
                // handler below.
                if (shot.isNull()) throw std::runtime_error("nothing captured");
                auto* preview = f.control<QLabel>("ScreenShotImage");
                preview->setPixmap(QPixmap::fromImage(
                    shot.scaled(preview->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
                const int level = f.control<QSlider>("TrackBar1")->value();
                // paletteBits is the screen depth capped at 8: depth 4 gives 4, depth 24 gives 8.
                // png_writer uses it only for Indexed8 pictures.
                writePng(shot, level, depth <= 8 ? depth : 8, file);
                saved = true;
            } catch (const std::system_error& e) {
                why = QString::fromStdString(systemReason(e.code().value()));
                f.LogMe(QStringLiteral("e1 "));
            } catch (const std::exception& e) {
                why = QString::fromStdString(e.what());
                f.LogMe(QStringLiteral("e1 "));
            } catch (...) {
                f.LogMe(QStringLiteral("e1 "));
            }
        } catch (...) {
            // Reached only if one of the inner handlers throws.
            f.LogMe(QStringLiteral("e2"));
        }
    } catch (...) {
        f.LogMe(QStringLiteral("e3"));
    }

    // 5. - 6. A file that was not written is not reported as created, and earns no sound.
    auto* status = f.control<QLabel>("Label14");
    if (saved) {
        status->setText(QStringLiteral("Created ") + name);
        f.platform.sound.play(QStringLiteral("SND_BOO"));
    } else {
        // A failed write reads "Not saved: Shot ….png (reason)". An exception that is not a
        // std::exception leaves why empty, so only the name is shown.
        status->setText(QStringLiteral("Not saved: ") + name +
                        (why.isEmpty() ? QString() : " (" + why + ")"));
    }
}

void Screenshots::SRColorButton4Click() {
    // The line edit changes only when a folder was picked and settings accept it. A cancelled
    // dialog or a refused folder leaves the text as it is.
    if (const auto chosen = f.platform.dialogs.chooseFolder(); chosen && f.settings->acceptsFolder(*chosen))
        f.control<QLineEdit>("Filedir")->setText(*chosen);
}

void Screenshots::SRColorButton6Click() {
    // One argument, never through a shell: quotes or other characters in the folder text stay text.
    f.ShellOpen(f.control<QLineEdit>("Filedir")->text());
}

void Screenshots::Label14Click() {
    // folderPart keeps the trailing '/'. Before any shot, or for a path without '/', it yields an
    // empty string.
    f.ShellOpen(folderPart(f.LastScreenshotPath));
}

void Screenshots::TrackBar1Change() {
    // Label15 only mirrors the slider; ScreenShotToFile reads the level from the slider itself,
    // not from this label.
    f.control<QLabel>("Label15")->setText(QString::number(f.control<QSlider>("TrackBar1")->value()));
    f.control("Image4")->show();
}

} // namespace lx
