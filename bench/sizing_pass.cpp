// One right-size-now pass over 20 frame windows already at the target size: the cost that
// automatic resizing adds every 2 s. Runs on $DISPLAY (bench/sizing_pass.py gives it Xvfb with
// openbox), or on an Xvfb of its own without a window manager when none is set.
#include "app/fonts.h"
#include "app/form1.h"
#include "platform/fake/fakes.h"
#include "platform/x11/x11_window_system.h"
#include "sizing/sizing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

namespace {

// Xvfb started with -displayfd writes the display number it chose to the pipe, followed by a
// newline. The parent reads up to that newline and sets DISPLAY to ":N". The function returns -1
// when the pipe cannot be made or nothing is read.
pid_t startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child keeps only the write end, and the parent closes its copy. If exec fails, the
        // child's _exit(127) closes the last writer, so the parent's read sees end of file.
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string display;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        display += ch;
    close(fds[0]);
    if (display.empty()) return -1;
    setenv("DISPLAY", (":" + display).c_str(), 1);
    return pid;
}

} // namespace

int main(int argc, char** argv) {
    constexpr int Windows = 20, Width = 1188, Height = 720, Passes = 500;
    pid_t xvfb = 0;
    // Xvfb starts only when DISPLAY is unset. Otherwise xvfb stays 0 and nothing is killed at the
    // end.
    if (!std::getenv("DISPLAY") && (xvfb = startXvfb()) <= 0) {
        std::fprintf(stderr, "no display and no Xvfb\n");
        return 1;
    }
    // The Qt widgets draw offscreen; the windows being sized are reached only through xcb and
    // X11WindowSystem.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lx::loadFonts();

    // The frame windows, made on a connection of their own as another program would.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    for (int i = 0; i < Windows; ++i) {
        const xcb_window_t w = xcb_generate_id(other);
        // Each window is offset by (20, 10) from the last and is created already at the target
        // size.
        xcb_create_window(other, XCB_COPY_FROM_PARENT, w, screen->root, int16_t(20 * i), int16_t(10 * i),
                          Width, Height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // WM_CLASS holds the instance and then the class, each ending in a NUL; sizeof includes
        // the final one.
        const char cls[] = "bench\0PPTFrameClass";
        xcb_icccm_set_wm_class(other, w, sizeof cls, cls);
        xcb_map_window(other, w);
    }
    // A reply round trip makes the server process the create, class and map requests before the
    // windows are queried.
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

    lx::X11WindowSystem windows;
    lx::fake::FakeServices fakes;
    QTemporaryDir home;
    fakes.paths.documents = home.path();
    // Only the window system is real; the rest of the platform is faked, with documents in a
    // temporary folder.
    lx::Platform platform = fakes.with({.windows = &windows});
    lx::Form1 form(platform);
    // The form's target size equals the windows' size, so the measured passes find nothing to
    // resize.
    form.control<QLineEdit>("Edit1")->setText(QString::number(Width));
    form.control<QLineEdit>("Edit2")->setText(QString::number(Height));

    // Passes until every window is at size (a window manager takes them over and frames them first).
    auto atSize = [&] {
        const auto wins = windows.windowsOfClass(QStringLiteral("PPTFrameClass"));
        return wins.size() == Windows && std::all_of(wins.begin(), wins.end(), [&](lx::WindowId w) {
                   const lx::OuterRect r = windows.outerRect(w);
                   return r.width() == Width && r.height() == Height;
               });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Repeats passes every 50 ms, giving a window manager time to frame the windows, and fails
    // after 20 s.
    while (!atSize()) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "the %d frame windows did not reach %dx%d\n", Windows, Width, Height);
            return 1;
        }
        form.sizing->Button1Click();
        QThread::msleep(50);
    }
    std::vector<double> us;
    us.reserve(Passes);
    // 500 timed passes: the median is element 250 of the sorted list and the p90 is element 450.
    for (int i = 0; i < Passes; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        form.sizing->Button1Click();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    std::printf(
        "sizing pass over %d frame windows at size: median %.0f us, p90 %.0f us, min %.0f us (%d passes)\n",
        Windows, us[us.size() / 2], us[us.size() * 9 / 10], us.front(), Passes);

    // Closes the second connection. Xvfb is stopped and reaped only when this run started it.
    xcb_disconnect(other);
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return 0;
}
