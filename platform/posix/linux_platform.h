/*
 * Owns the Linux services and hands them out as one Platform, whose references stay valid only
 * while this object lives.
 */
#pragma once
// The real services of the Linux build.
#include "platform/platform.h"
#include "platform/presentation_program.h"

#include <memory>

namespace lx {

class LinuxPlatform {
public:
    explicit LinuxPlatform(PresentationProgram program = PresentationProgram::Slidehost);
    ~LinuxPlatform();
    Platform& platform() { return *platform_; }

private:
    std::unique_ptr<Automation> automation_;
    std::unique_ptr<WindowSystem> windows_;
    std::unique_ptr<HotkeyService> hotkeys_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<DebugLog> log_;
    std::unique_ptr<Paths> paths_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<Tray> tray_;
    // Declared last, so it is destroyed first and never holds references to services already
    // freed.
    std::unique_ptr<Platform> platform_;
};

} // namespace lx
