/*
 * Writes the X11 WM_CLASS of a widget's native window as instance "slidehost" plus the given
 * class. Off X11 it does nothing.
 */
#include "slidehost/x11_wm_class.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace lx::slidehost {

void setWindowClass(QWidget& w, const QString& className) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return; // not on X11 (offscreen tests): nothing to name
    // WM_CLASS holds two NUL-terminated strings, instance then class, and the length counts both
    // NULs.
    const QByteArray value = QByteArray("slidehost") + '\0' + className.toLatin1() + '\0';
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(w.winId()), XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, quint32(value.size()), value.constData());
    xcb_flush(x11->connection());
}

} // namespace lx::slidehost
