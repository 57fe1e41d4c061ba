#pragma once
// A second start of the program: the files go to the one that serves the session bus already.
#include <QStringList>
#include <optional>

namespace lx::slidehost {

// When a presentation program serves the session bus: opens `files` there, in order (with none, it
// is asked to show its window), says what happened and returns the exit status: 0 unless every file
// given failed. Nothing when none runs.
std::optional<int> handOverToRunning(const QStringList& files);

} // namespace lx::slidehost
