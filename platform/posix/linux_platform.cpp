/*
 * Builds one Linux service of each kind: D-Bus automation, X11 windows, hotkeys and screen,
 * process-based shell and sound, a stderr log, XDG paths, and Qt dialogs and tray. It then bundles
 * references to them, with the chosen program, into one Platform.
 */
#include "platform/posix/linux_platform.h"

#include "platform/dbus/dbus_automation.h"
#include "platform/posix/posix_services.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_tray.h"
#include "platform/x11/x11_hotkey_service.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_window_system.h"

namespace lx {

LinuxPlatform::LinuxPlatform(PresentationProgram program)
    : automation_(std::make_unique<DBusAutomation>(program)), windows_(std::make_unique<X11WindowSystem>()),
      hotkeys_(std::make_unique<X11HotkeyService>()), screen_(std::make_unique<X11Screen>()),
      shell_(std::make_unique<ProcessShell>()), sound_(std::make_unique<WavSound>()),
      log_(std::make_unique<StderrDebugLog>()), paths_(std::make_unique<XdgPaths>()),
      dialogs_(std::make_unique<QtDialogs>()), tray_(std::make_unique<QtTray>()) {
    // Built last, because the Platform only borrows references to the services constructed above.
    platform_.reset(new Platform{*automation_, *windows_, *hotkeys_, *screen_, *shell_, *sound_, *log_,
                                 *paths_, *dialogs_, *tray_, program});
}

LinuxPlatform::~LinuxPlatform() = default;

} // namespace lx
