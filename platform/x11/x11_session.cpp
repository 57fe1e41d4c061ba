/*
 * Picks how the program reaches a display from QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE
 * and DISPLAY, and words that choice for the user.
 */
#include "platform/x11/x11_session.h"

namespace lx {

DisplayChoice chooseDisplay() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool wayland = !qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty() ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    const bool x11 = !qEnvironmentVariable("DISPLAY").isEmpty();
    // A platform the user named (offscreen, vnc...) is kept; only Wayland is turned into X11.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("wayland"))) return DisplayChoice::X11;
    // For example, with WAYLAND_DISPLAY and DISPLAY both set, Qt is pointed at xcb and the choice
    // is XWayland; with WAYLAND_DISPLAY set but no DISPLAY, the choice is NoXServer and the
    // platform is left unchanged.
    if (wayland) {
        if (!x11) return DisplayChoice::NoXServer;
        qputenv("QT_QPA_PLATFORM", "xcb");
        return DisplayChoice::XWayland;
    }
    // With no sign of Wayland, either DISPLAY or a platform the user named counts as X11.
    return x11 || !platform.isEmpty() ? DisplayChoice::X11 : DisplayChoice::NoDisplay;
}

QString displayNotice(DisplayChoice choice, const QString& program) {
    switch (choice) {
    case DisplayChoice::X11:
        return {};
    case DisplayChoice::XWayland:
        return QStringLiteral(
                   "This is a Wayland desktop: %1 runs as an X11 program (through XWayland). Its hotkeys "
                   "work only while an X11 program has the keyboard focus, and window sizing, thumbnails "
                   "and screenshots see only X11 windows; programs that run natively on Wayland are not "
                   "sized, shown or captured.")
            .arg(program);
    case DisplayChoice::NoXServer:
        return QStringLiteral("This is a Wayland desktop without an X server (XWayland): %1 cannot register "
                              "hotkeys, size windows or take thumbnails and screenshots here.")
            .arg(program);
    case DisplayChoice::NoDisplay:
        return QStringLiteral("No display: %1 needs an X11 desktop (DISPLAY is not set).").arg(program);
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace lx
