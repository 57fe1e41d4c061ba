#pragma once
// Lecternix's command line, read before any window or display connection exists, so that --help
// and --version work everywhere.
#include <QString>
#include <QStringList>
#include <optional>

namespace lx {

struct CommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    // The debug log's lines are written (they are off otherwise).
    bool debugLog = false;
    // The presentation program asked for: "slidehost" or "impress". Unset: the settings decide.
    std::optional<QString> presentationProgram;
    // For UsageError: what was wrong, in plain words.
    QString error;
};

// `args` are the arguments after the program's name.
CommandLine parseCommandLine(const QStringList& args);
QString usageText();
QString versionText();

} // namespace lx
