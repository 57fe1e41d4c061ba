#include "platform/qt/qt_tray.h"

#include <QCursor>

namespace lx {

QtTray::QtTray() {
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick && onDoubleClick) onDoubleClick();
        if (r == QSystemTrayIcon::Context && onContextMenu) onContextMenu(QCursor::pos());
    });
}

void QtTray::show(const QIcon& icon) {
    icon_.setIcon(icon);
    icon_.show();
}

} // namespace lx
