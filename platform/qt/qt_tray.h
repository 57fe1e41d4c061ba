/*
 * Tray over one QSystemTrayIcon; shortName_ keeps the application name that show() replaces with
 * the display name, for hide() to restore.
 */
#pragma once
#include "platform/tray.h"

#include <QSystemTrayIcon>

namespace lx {

class QtTray : public Tray {
public:
    QtTray();
    bool available() override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void show(const QIcon& icon, const QString& toolTip) override;
    void hide() override;
    bool visible() override { return icon_.isVisible(); }

private:
    QSystemTrayIcon icon_;
    QString shortName_;
};

} // namespace lx
