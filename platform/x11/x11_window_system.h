#pragma once
#include "platform/window_system.h"

namespace lx {

// Frame windows through xcb and EWMH.
class X11WindowSystem : public WindowSystem {
public:
    std::vector<WindowId> windowsOfClass(const QString&) override { return {}; }
    OuterRect outerRect(WindowId) override { return {}; }
    void moveWindow(WindowId, int, int, int, int) override {}
    QString windowText(WindowId, int) override { return {}; }
    QImage grabWindow(WindowId) override { return {}; }
};

} // namespace lx
