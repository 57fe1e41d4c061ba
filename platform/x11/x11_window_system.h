#pragma once
#include "platform/window_system.h"

#include <chrono>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

namespace lx {

// Frame windows through xcb and EWMH, on a connection of its own to $DISPLAY, opened at first use
// (so it works whatever Qt itself runs on). All sizes are in the X server's pixels. A window's picture
// is its own pixels through the Composite extension, covered parts included; without it, what the
// screen shows over the window.
class X11WindowSystem : public WindowSystem {
public:
    X11WindowSystem();
    ~X11WindowSystem() override;

    std::vector<std::pair<WindowId, QString>> classedWindows() override;
    OuterRect outerRect(WindowId w) override;
    void moveWindow(WindowId w, int left, int top, int width, int height) override;
    QString windowText(WindowId w, int maxChars) override;
    QImage grabWindow(WindowId w) override;

private:
    struct Connection;
    Connection* connection();
    // Restarts the wait after which redirected windows are given back to plain drawing.
    void endRedirectsWhenIdle();
    // A window asked to leave the maximised or full-screen state: sized again when its frame changes.
    struct Followed {
        WindowId w;
        OuterRect target;
        std::chrono::steady_clock::time_point until;
        int passes;
        WindowId frame; // the window manager's frame around it
    };
    void follow(WindowId w, const OuterRect& target, WindowId frame);
    void followUp();
    std::unique_ptr<Connection> c_;
    std::unique_ptr<QTimer> idle_; // ends the redirections once pictures are no longer asked for
    std::vector<Followed> followed_;
    std::unique_ptr<QSocketNotifier> events_; // the connection's events, while windows are followed
    std::unique_ptr<QTimer> followEnd_;
};

} // namespace lx
