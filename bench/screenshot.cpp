// Desktop screenshot to PNG on a real X server: capture + encode + write at levels 0, 1, 6 and 9,
// against a raw capture + write of the same pixel bytes and against `scrot` on the same screen.
// Run under an X server of 3840x1080 (bench/screenshot.py starts one).
#include "app/form1.h"
#include "capture/png_writer.h"
#include "platform/fake/fakes.h"
#include "platform/x11/x11_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

// What a presenter's desktop holds: the program's own window, a slide with text, a photo.
QImage desktopPicture(const QSize& size) {
    // RGB32 is the format the probe pixels in main are converted to before they are compared with
    // this picture.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(30, 60, 110));
    g.setColorAt(1, QColor(10, 20, 40));
    p.fillRect(img.rect(), g);

    // The form is built on fake services so it can be grabbed without a real platform. The inner
    // block destroys it as soon as its pixels are drawn.
    lx::fake::FakeServices fakes;
    lx::Platform platform = fakes.with();
    {
        lx::Form1 form(platform);
        const QPixmap window = form.grab();
        // The probe pixel at (200, 200) in main falls inside this grabbed window.
        p.drawPixmap(120, 90, window);
    }

    // The slide spans x 2020 to 3740, so it fits a 3840-wide screen; the probe pixel at (2100,
    // 300) lies on it.
    const QRect slide(2020, 60, 1720, 960);
    p.fillRect(slide, Qt::white);
    p.setPen(QColor(20, 20, 20));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(64);
    p.setFont(title);
    p.drawText(slide.adjusted(60, 40, -60, 0), Qt::AlignTop | Qt::AlignLeft,
               QStringLiteral("Quarterly review"));
    QFont body = title;
    body.setPixelSize(30);
    p.setFont(body);
    for (int i = 0; i < 9; ++i)
        p.drawText(slide.left() + 80, slide.top() + 200 + i * 52,
                   QStringLiteral("\u2022 Point %1: figures, remarks and the next steps to take").arg(i + 1));
    // A photo: smooth shapes with sensor noise.
    const QRect photo(slide.left() + 1000, slide.top() + 180, 640, 480);
    // A fixed seed gives the same noise on every run, so the encoded sizes can be compared between
    // runs. seed >> 29 keeps the top 3 bits (0 to 7), so n ranges from -4 to 3.
    quint32 seed = 7;
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(photo.top() + y)) + photo.left();
        for (int x = 0; x < photo.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 29) - 4;
            // v lies in -1 to 1, so before noise red spans 30 to 210 and green 80 to 200. Each
            // channel is clamped to 0 to 255 after n is added.
            const double v = std::sin(x / 37.0) * std::cos(y / 23.0);
            line[x] =
                qRgb(std::clamp(int(120 + 90 * v) + n, 0, 255), std::clamp(int(140 + 60 * v) + n, 0, 255),
                     std::clamp(int(90 + 40 * std::sin((x + y) / 51.0)) + n, 0, 255));
        }
    }
    return img;
}

class Backdrop : public QWidget {
public:
    // Without a frame and bypassing the window manager, the widget sits at (0, 0) with no
    // decoration and covers the whole virtual screen.
    explicit Backdrop(QImage img) : img_(std::move(img)) {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(0, 0, img_.width(), img_.height());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, img_); }

private:
    QImage img_;
};

// Takes a copy so sorting leaves the caller's samples unchanged. An empty vector gives 0, and an
// even count takes the upper middle element.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Sums user and system time of children that have been waited for. The figure grows only once a
// child is reaped, which QProcess::execute does before it returns.
double childCpuMs() {
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
           double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// One measured task; the rounds interleave all tasks, so a busy machine slows them alike.
struct Task {
    const char* name;
    std::function<void()> before, work;
    bool child = false;
    std::vector<double> wall, cpu;
    // before() runs untimed, for example removing the output file so each write creates it again.
    // Wall and CPU time then bracket work() alone. child selects the children's CPU instead of
    // this process's.
    void run() {
        before();
        const double c0 = child ? childCpuMs() : cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        QElapsedTimer t;
        t.start();
        work();
        wall.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back((child ? childCpuMs() : cpuMs(CLOCK_PROCESS_CPUTIME_ID)) - c0);
    }
};

// A failed open or a short write only prints a message; the timing still counts.
void writeRaw(const QString& path, const char* data, qint64 n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) || f.write(data, n) != n)
        std::fprintf(stderr, "raw write failed\n");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The run count comes from the first argument, is at least 1 and defaults to 9.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    lx::X11Screen screen;
    const QRect area = screen.virtualScreen();
    const QImage picture = desktopPicture(area.size());
    Backdrop backdrop(picture);
    backdrop.show();
    // Shown when the screen holds the picture.
    QElapsedTimer wait;
    wait.start();
    // Waits up to 20 s until two probe pixels, one on the slide and one in the form window, show
    // the picture. After the timeout the run goes on anyway.
    while (wait.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QImage now = screen.capture(QRect(2100, 300, 1, 1)).convertToFormat(QImage::Format_RGB32);
        if (now.pixel(0, 0) == picture.pixel(2100, 300) &&
            screen.capture(QRect(200, 200, 1, 1)).convertToFormat(QImage::Format_RGB32).pixel(0, 0) ==
                picture.pixel(200, 200))
            break;
    }
    QApplication::processEvents();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    auto removeFile = [&] { QFile::remove(file); };
    std::printf("screen %dx%d, depth %d, %d runs each, median ms\n", area.width(), area.height(),
                screen.depth(), runs);

    // Width times height times 3: for 3840x1080 that is 12,441,600 bytes. This is taken from the
    // start of the 32-bit capture buffer, sized as 24-bit pixels would be.
    const qint64 rgbBytes = qint64(area.width()) * area.height() * 3;
    const QString scrotExe = QStandardPaths::findExecutable(QStringLiteral("scrot"));
    const QString scrotOut = dir.filePath(QStringLiteral("scrot.png"));
    // A fixed frame for the encode-only tasks, for the scaling task and for the file-size check
    // after the rounds.
    const QImage shot = screen.capture(area).copy();
    std::vector<Task> tasks;
    tasks.push_back({"capture (MIT-SHM)", [] {}, [&] { (void)screen.capture(area); }});
    tasks.push_back({"raw capture + write of the RGB bytes", removeFile, [&] {
                         const QImage s = screen.capture(area);
                         writeRaw(file, reinterpret_cast<const char*>(s.constBits()), rgbBytes);
                     }});
    tasks.push_back({"raw capture + write of the 32-bit buffer", removeFile, [&] {
                         const QImage s = screen.capture(area);
                         writeRaw(file, reinterpret_cast<const char*>(s.constBits()), s.sizeInBytes());
                     }});
    tasks.push_back(
        {"preview scaling (smooth, 241x136)", [] {},
         [&] { (void)shot.scaled(QSize(241, 136), Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }});
    // The scrot task exists only when scrot is found on PATH. Its trailing true switches CPU
    // measurement to the children's time.
    if (!scrotExe.isEmpty())
        tasks.push_back({"scrot (default quality)", [&] { QFile::remove(scrotOut); },
                         [&] {
                             QProcess::execute(scrotExe, {QStringLiteral("-o"), scrotOut});
                         },
                         true});
    const int levels[] = {0, 1, 6, 9};
    // Task keeps only the const char* from constData(), so these arrays must outlive tasks. Rows
    // are the one-thread encode, the plain encode and the full capture, encode and write; columns
    // follow levels.
    static QByteArray names[3][4];
    for (int i = 0; i < 4; ++i) {
        const int level = levels[i];
        names[0][i] = QByteArray("level ") + QByteArray::number(level) + " encode, one thread";
        names[1][i] = QByteArray("level ") + QByteArray::number(level) + " encode";
        names[2][i] = QByteArray("level ") + QByteArray::number(level) + " capture + encode + write";
        tasks.push_back(
            {names[0][i].constData(), [] {}, [&, level] { (void)lx::encodePng(shot, level, 8, 1); }});
        tasks.push_back(
            {names[1][i].constData(), [] {}, [&, level] { (void)lx::encodePng(shot, level, 8, 0); }});
        tasks.push_back({names[2][i].constData(), removeFile,
                         [&, level] { lx::writePng(screen.capture(area), level, 8, file); }});
    }
    // Round 0 runs every task and then discards its samples as warm-up, so each task keeps runs
    // samples. Interleaving gives every task the same share of any machine load.
    for (int round = 0; round <= runs; ++round)
        for (Task& t : tasks) {
            t.run();
            if (round == 0) t.wall.clear(), t.cpu.clear(); // warming up
        }

    std::printf("%-44s %9s %9s\n", "median of interleaved rounds", "wall ms", "cpu ms");
    // Returns null when no task has that name. The raw-write task and the names[2] tasks are
    // always pushed.
    auto find = [&](const QByteArray& name) -> Task* {
        for (Task& t : tasks)
            if (name == t.name) return &t;
        return nullptr;
    };
    for (Task& t : tasks)
        std::printf("%-44s %9.1f %9.1f\n", t.name, median(t.wall), median(t.cpu));
    const double raw = median(find("raw capture + write of the RGB bytes")->wall);
    Task* scrotTask = find("scrot (default quality)");
    const double scrot = scrotTask ? median(scrotTask->wall) : 0;
    if (scrotTask) std::printf("scrot file: %lld bytes\n", QFileInfo(scrotOut).size());

    bool ok = true;
    std::printf("\ngoals (capture + encode + write, wall time):\n");
    for (int i = 0; i < 4; ++i) {
        const int level = levels[i];
        const double total = median(find(names[2][i])->wall);
        // Writes the fixed frame again, outside the timed rounds, only to report the file size at
        // this level.
        lx::writePng(shot, level, 8, file);
        const qint64 bytes = QFileInfo(file).size();
        QString goal;
        bool met = true;
        // Level 0 must stay within 1.3 times the raw write (for example 40 ms raw allows 52 ms).
        // Level 1 must be at least 5 times faster than scrot, and level 9 at most 0.8 of scrot's
        // time. Level 6, or any level when scrot is absent, keeps met true.
        if (level == 0) {
            met = total <= 1.3 * raw;
            goal = QStringLiteral("%1 x raw capture + write, goal <= 1.3").arg(total / raw, 0, 'f', 2);
        } else if (level == 1 && scrot > 0) {
            met = scrot / total >= 5;
            goal = QStringLiteral("%1 x faster than scrot, goal >= 5").arg(scrot / total, 0, 'f', 1);
        } else if (level == 9 && scrot > 0) {
            met = total <= 0.8 * scrot;
            goal = QStringLiteral("%1 x scrot's time, goal <= 0.8").arg(total / scrot, 0, 'f', 2);
        } else if (scrot > 0) {
            goal = QStringLiteral("%1 x scrot's time").arg(total / scrot, 0, 'f', 2);
        }
        ok = ok && met;
        // Level 6 has no goal, so no verdict is printed for it.
        std::printf("level %d: %7.1f ms, %9lld bytes, %s%s\n", level, total, bytes, qPrintable(goal),
                    level == 6 ? "" : (met ? " - met" : " - MISSED"));
    }
    // The exit status is 1 when any goal was missed.
    return ok ? 0 : 1;
}
