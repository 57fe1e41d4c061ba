#pragma once
// Everything the subsystems reach outside the process through. Injected into the main window.
#include "platform/automation.h"
#include "platform/debug_log.h"
#include "platform/dialogs.h"
#include "platform/hotkey_service.h"
#include "platform/paths.h"
#include "platform/presentation_windows.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/tray.h"
#include "platform/window_system.h"

namespace lx {

struct Platform {
    Automation& automation;
    WindowSystem& windows;
    HotkeyService& hotkeys;
    Screen& screen;
    Shell& shell;
    Sound& sound;
    DebugLog& log;
    Paths& paths;
    Dialogs& dialogs;
    Tray& tray;
    // The presentation program attached to: decides which windows are its frames and shows.
    PresentationProgram program = PresentationProgram::Slidehost;
};

} // namespace lx
