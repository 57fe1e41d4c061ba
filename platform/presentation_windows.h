#pragma once
// Which top-level windows belong to the chosen presentation program: its document frame windows
// (held at the target size, and the picture of a show in a window) and its full-screen show windows.
// The one place that knows each program's window classes and titles.
#include "platform/window_system.h"

#include <QString>
#include <optional>
#include <vector>

namespace lx {

enum class PresentationProgram { Slidehost, Impress };

// "slidehost" or "impress", ignoring case; anything else has no program.
std::optional<PresentationProgram> presentationProgramNamed(const QString& name);

enum class WindowRole { Other, Frame, Show };

// The role a window of class `cls` titled `title` plays for `program`. Helper windows of the same
// class (dialogs, tool windows, hidden windows) are Other.
WindowRole windowRole(PresentationProgram program, const QString& cls, const QString& title);

// The program's windows of `role`, mapped or not, from the top of the stacking order down.
std::vector<WindowId> windowsInRole(WindowSystem& ws, PresentationProgram program, WindowRole role);

} // namespace lx
