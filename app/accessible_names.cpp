// Every control can be named by a screen reader: captions name themselves (and follow their
// changes); the rest take their hint, else their name.
#include "app/app_shell.h"
#include "app/form1.h"

#include <QAccessible>
#include <QFrame>

namespace lx {

void AppShell::nameUnnamedControls() {
    for (QWidget* w : f.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Plain panels only group; Qt's own inner parts are named by Qt.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            w->metaObject() == &QFrame::staticMetaObject || w->metaObject() == &QWidget::staticMetaObject)
            continue;
        if (!w->accessibleName().isEmpty()) continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (iface && !iface->text(QAccessible::Name).isEmpty()) continue;
        w->setAccessibleName(w->toolTip().isEmpty() ? name : w->toolTip());
    }
}

} // namespace lx
