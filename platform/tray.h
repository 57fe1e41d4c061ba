#pragma once
#include <QIcon>
#include <QPoint>
#include <functional>

namespace lx {

// The notification-area icon.
class Tray {
public:
    virtual ~Tray() = default;
    virtual bool available() = 0;
    virtual void show(const QIcon& icon) = 0;
    virtual void hide() = 0;
    virtual bool visible() = 0;
    std::function<void()> onDoubleClick;
    std::function<void(QPoint)> onContextMenu; // right button released, at the mouse position
};

} // namespace lx
