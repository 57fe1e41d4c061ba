/*
 * Keeps live thumbnails for two slots, suffixed 001 and 002. Each slot has a checkbox, a thumbnail
 * label, a monitor list, and caption labels that give the show type and window name. Each slot's
 * IntervalTimer calls capture while its checkbox is ticked. capture grabs either the matching
 * frame window or the chosen monitor, and showPicture scales the result into the slot's label and
 * into the shared Form2 view. Form2 is created on first use and kept in f.form2, and a left-click
 * on either thumbnail shows it centred over Form1.
 */
#include "capture/thumbnails.h"

#include "app/form1.h"
#include "app/widgets.h"
#include "capture/form2.h"
#include "platform/interval_timer.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

namespace lx {

namespace {

// For example, named("MonitorListBox", "002") gives "MonitorListBox002", the object name that
// slot's widget carries.
QByteArray named(const char* stem, const char* suffix) {
    return QByteArray(stem) + suffix;
}

// A missing label reads as empty text, so a slot without LabelShowType takes the full-screen path
// in capture.
QString captionOf(const Form1& f, const QByteArray& name) {
    const auto* l = f.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QString();
}

int selectedRow(const QListWidget* list) {
    const auto items = list->selectedItems();
    // Returns -1 when nothing is selected. capture adds 1 to get 0, which CaptureMonitor takes as
    // the whole virtual screen.
    return items.isEmpty() ? -1 : list->row(items.first());
}

// X servers leave the pad byte of 32-bit pixels undefined; the window framework wants it opaque.
QImage opaque(QImage img) {
    // Other formats are returned untouched. The image is taken by value, so the loop writes into
    // this function's own copy.
    if (img.format() != QImage::Format_RGB32) return img;
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            p[x] |= 0xFF000000u;
    }
    return img;
}

} // namespace

Thumbnails::Thumbnails(Form1& form)
    : QObject(&form), f(form),
      // Enabled and disabled by the slots as their shows run.
      timer001_(new IntervalTimer(&form, QStringLiteral("ScreenShotTimer001"), 60, false)),
      timer002_(new IntervalTimer(&form, QStringLiteral("ScreenShotTimer002"), 60, false)) {
    timer001_->onTimer = f.handler([this] { ScreenShotTimer001Timer(); });
    timer002_->onTimer = f.handler([this] { ScreenShotTimer002Timer(); });

    for (const char* suffix : {"001", "002"}) {
        // primary picks the 001 widgets and handlers. The two lambdas have different types, so
        // each is wrapped in std::function to fit in one conditional.
        const bool primary = QByteArray(suffix) == "001";
        auto* box = f.control<QCheckBox>(primary ? "CheckBox1" : "CheckBox2");
        QPalette pal = box->palette();
        pal.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
        box->setPalette(pal);
        connect(box, &QCheckBox::toggled, this,
                f.handler(primary ? std::function<void()>([this] { CheckBox1Click(); })
                                  : std::function<void()>([this] { CheckBox2Click(); })));

        auto* shot = f.control<QLabel>(named("PowerPointShot", suffix).constData());
        shot->setCursor(Qt::PointingHandCursor);
        // eventFilter receives presses on both thumbnails.
        shot->installEventFilter(this);

        auto* choose = f.control<QLabel>(named("ChooseMonitorLabel", suffix).constData());
        QFont font = choose->font();
        font.setUnderline(true);
        choose->setFont(font);
        choose->setToolTip(
            QStringLiteral("Unfortunately the API will not allow me to find out on which monitor a "
                           "fullscren show is running, so you need to tell me here..."));

        auto* list = f.control<QListWidget>(named("MonitorListBox", suffix).constData());
        // With single selection, the first selected item that selectedRow reads is the only one.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFrameShape(QFrame::NoFrame);
        list->setFont(tahoma(13));
        QPalette lp = list->palette();
        lp.setColor(QPalette::Base, QColor(0x38, 0x38, 0x38));
        lp.setColor(QPalette::Text, QColor(0xC0, 0xC0, 0xC0));
        list->setPalette(lp);
        list->setToolTip(
            QStringLiteral("Unfortunately the API will not allow me set the monitor. That setting is "
                           "for PowerPoint as a whole, not for an individual presentation."));
    }
}

Thumbnails::~Thumbnails() = default;

Form2& Thumbnails::form2() {
    if (!f.form2) f.form2 = new Form2(&f);
    return *f.form2;
}

bool Thumbnails::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the two thumbnails, so a left press on either opens the
    // enlarged view. Returning true keeps the label from seeing the press.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        f.guarded([this] { PowerPointShot001Click(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Thumbnails::GetMonitors() {
    auto* list1 = f.control<QListWidget>("MonitorListBox001");
    auto* list2 = f.control<QListWidget>("MonitorListBox002");
    // Clearing drops any chosen monitor, so captures fall back to the whole virtual screen until
    // the user picks one again.
    list1->clear();
    list2->clear();
    const std::vector<QRect> monitors = f.platform.screen.monitors();
    for (size_t i = 0; i < monitors.size(); ++i) {
        // Rows are numbered from 1 in monitors() order, e.g. "Display 2  1920x1080", which matches
        // CaptureMonitor's n - 1 indexing.
        const QString entry =
            QStringLiteral("Display %1  %2x%3").arg(i + 1).arg(monitors[i].width()).arg(monitors[i].height());
        list1->addItem(entry);
        list2->addItem(entry);
    }
}

void Thumbnails::clearPrimaryThumbnail() {
    f.control<QLabel>("PowerPointShot001")->clear();
}

void Thumbnails::ScreenShotTimer001Timer() {
    if (f.control<QCheckBox>("CheckBox1")->isChecked()) MakePowerPointScreenShot001();
}

void Thumbnails::ScreenShotTimer002Timer() {
    if (f.control<QCheckBox>("CheckBox2")->isChecked()) MakePowerPointScreenShot002();
}

void Thumbnails::MakePowerPointScreenShot001() {
    capture("001");
}

void Thumbnails::MakePowerPointScreenShot002() {
    capture("002");
}

void Thumbnails::capture(const char* suffix) {
    auto* thumbnail = f.control<QLabel>(named("PowerPointShot", suffix).constData());
    WindowSystem& windows = f.platform.windows;
    // Only the exact caption "Window" selects a window capture. Any other text, including an empty
    // one, is treated as a full-screen show.
    if (captionOf(f, named("LabelShowType", suffix)) == QLatin1String("Window")) {
        // A show in a window: the topmost frame window whose title holds the slot name, frame and all.
        const QString name = captionOf(f, named("Labelname", suffix));
        // With no name, or with no matching window below, the thumbnail keeps its last picture.
        if (name.isEmpty()) return;
        for (WindowId w : windowsInRole(windows, f.platform.program, WindowRole::Frame))
            if (windows.windowText(w, 255).contains(name)) {
                showPicture(thumbnail, windows.grabWindow(w));
                return;
            }
        return;
    }
    // A full-screen show somewhere: the monitor chosen for the slot.
    if (windowsInRole(windows, f.platform.program, WindowRole::Show).empty()) return;
    QImage bitmap;
    try {
        CaptureMonitor(bitmap,
                       selectedRow(f.control<QListWidget>(named("MonitorListBox", suffix).constData())) + 1);
    } catch (...) {
        f.LogMe(QStringLiteral("choose monitor!!!"));
    }
    showPicture(thumbnail, bitmap);
}

bool Thumbnails::CaptureMonitor(QImage& bitmap, int n) {
    Screen& screen = f.platform.screen;
    const std::vector<QRect> monitors = screen.monitors();
    // With two monitors, n = 3 returns false and leaves bitmap untouched, n = 2 copies
    // monitors[1], and n of 0 or less copies the virtual screen.
    if (n > int(monitors.size())) return false;
    const QRect area = n <= 0 ? screen.virtualScreen() : monitors[size_t(n - 1)];
    if (area.isEmpty()) return false; // no screen
    bitmap = screen.capture(area);
    return true;
}

void Thumbnails::showPicture(QLabel* thumbnail, const QImage& bitmap) {
    // Only the two small pictures are made from the capture; it is not copied whole.
    if (bitmap.isNull()) {
        // Only the slot's label is cleared; Form2 keeps its last picture.
        thumbnail->clear();
        return;
    }
    thumbnail->setPixmap(QPixmap::fromImage(
        opaque(bitmap.scaled(thumbnail->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation))));
    // form2() creates the enlarged window on first use, so it exists once any non-null picture has
    // been shown.
    form2().drawStretched(opaque(
        bitmap.scaled(Form2::ImageWidth, Form2::ImageHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void Thumbnails::CheckBox1Click() {
    // Unticking clears the picture at once. Ticking waits for the next timer tick to capture.
    if (!f.control<QCheckBox>("CheckBox1")->isChecked()) f.control<QLabel>("PowerPointShot001")->clear();
}

void Thumbnails::CheckBox2Click() {
    if (!f.control<QCheckBox>("CheckBox2")->isChecked()) f.control<QLabel>("PowerPointShot002")->clear();
}

void Thumbnails::PowerPointShot001Click() {
    form2().showCentredOver(f);
}

} // namespace lx
