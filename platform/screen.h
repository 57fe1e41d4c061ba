#pragma once
// Monitors and pixels of the whole desktop.
#include <QImage>
#include <QRect>
#include <vector>

namespace lx {

class Screen {
public:
    virtual ~Screen() = default;
    // Monitors in the platform's order, in virtual-screen coordinates.
    virtual std::vector<QRect> monitors() = 0;
    // Bounding rectangle of all monitors; left and top may be negative.
    virtual QRect virtualScreen() = 0;
    // Bits per pixel of the screen.
    virtual int depth() = 0;
    // Copies `area` of the desktop 1:1 at the screen's own depth (Format_RGB32 / RGB16 /
    // Indexed8 as the depth is). Throws std::runtime_error on failure.
    virtual QImage capture(const QRect& area) = 0;
};

} // namespace lx
