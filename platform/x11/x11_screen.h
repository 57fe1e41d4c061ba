#pragma once
#include "platform/screen.h"

namespace lx {

// RandR monitors and xcb image capture.
class X11Screen : public Screen {
public:
    std::vector<QRect> monitors() override { return {}; }
    QRect virtualScreen() override { return {}; }
    int depth() override { return 24; }
    QImage capture(const QRect&) override { return {}; }
};

} // namespace lx
