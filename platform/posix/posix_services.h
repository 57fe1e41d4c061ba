#pragma once
#include "platform/debug_log.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/sound.h"

namespace lx {

// Debug lines go to stderr, one per text.
class StderrDebugLog : public DebugLog {
public:
    void write(const QString& text) override;
};

// The XDG Documents folder.
class XdgPaths : public Paths {
public:
    QString documentsFolder() override;
    QDateTime now() override { return QDateTime::currentDateTime(); }
};

// xdg-open with an argument vector; never a shell.
class ProcessShell : public Shell {
public:
    void open(const QString& target) override;
};

// Plays the program's own WAVE sounds in the background.
class WavSound : public Sound {
public:
    void play(const QString& name) override;
};

} // namespace lx
