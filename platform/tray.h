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
    // `toolTip` says what the program does; trays show it on hover.
    virtual void show(const QIcon& icon, const QString& toolTip) = 0;
    virtual void hide() = 0;
    virtual bool visible() = 0;
    // One activation: a click on trays that send one (StatusNotifierItem), or a double click.
    std::function<void()> onActivate;
    std::function<void(QPoint)> onContextMenu; // right button released, at the mouse position
};

} // namespace lx
