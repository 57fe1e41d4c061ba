#include "platform/qt/qt_tray.h"

#include <QCursor>
#include <QGuiApplication>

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
    // StatusNotifierItem trays title the item with the application's name (Qt offers no other
    // title): while the icon is up it is the application title. Windows keep their WM_CLASS, fixed
    // when they were made, and the short name comes back with the window.
    if (!icon_.isVisible()) shortName_ = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QGuiApplication::applicationDisplayName());
    icon_.setIcon(icon);
    icon_.setToolTip(toolTip);
    icon_.show();
}

void QtTray::hide() {
    icon_.hide();
    if (!shortName_.isEmpty()) QCoreApplication::setApplicationName(shortName_);
}

} // namespace lx
