#pragma once
// Which display the program runs on. Hotkeys, window sizing and captures speak X11, so on a Wayland
// desktop the program runs on X11 through XWayland, where they see X11 windows only.
#include <QString>

namespace lx {

enum class DisplayChoice {
    X11,       // an X11 desktop, or a platform the user chose
    XWayland,  // a Wayland desktop: X11 through XWayland was chosen
    NoXServer, // a Wayland desktop without XWayland: the window runs, X11 features cannot
    NoDisplay, // nothing to show a window on
};

// Call before the application object exists: sets QT_QPA_PLATFORM=xcb where XWayland is chosen.
DisplayChoice chooseDisplay();
// What the user should know about the choice, in plain words; empty for X11.
QString displayNotice(DisplayChoice choice, const QString& program);

} // namespace lx
