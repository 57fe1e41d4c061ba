#include "platform/qt/qt_tray.h"

#include <QCursor>

namespace lx {

QtTray::QtTray() {
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
        // StatusNotifierItem trays send one Trigger and never a double click; where both come, the
        // second finds the window restored already.
        if ((r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) && onActivate) onActivate();
        if (r == QSystemTrayIcon::Context && onContextMenu) onContextMenu(QCursor::pos());
    });
}

void QtTray::show(const QIcon& icon, const QString& toolTip) {
    icon_.setIcon(icon);
    icon_.setToolTip(toolTip);
    icon_.show();
}

} // namespace lx
