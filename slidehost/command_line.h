#pragma once
// slidehost's command line, read before any display is needed so that --help and --version work
// everywhere.
#include <QString>
#include <QStringList>

namespace lx::slidehost {

struct HostOptions {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    QString error; // UsageError: what was wrong
    QString versionText;
    bool busy = false;
    int delayMs = 0;
    int showMonitor = 0; // 0: the last monitor
    bool runShow = false;
    bool noBus = false;
    bool testControls = false;
    QStringList files;
};

// `args` are the arguments after the program's name.
HostOptions parseHostOptions(const QStringList& args);
QString hostUsage();
QString hostVersion();

} // namespace lx::slidehost
