#pragma once
#include "platform/window_system.h"

#include <memory>

namespace lx {

// Frame windows through xcb and EWMH, on a connection of its own to $DISPLAY, opened at first use
// (so it works whatever Qt itself runs on). All sizes are in the X server's pixels.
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
    std::unique_ptr<Connection> c_;
};

} // namespace lx
