#pragma once
#include "platform/debug_log.h"
#include "platform/paths.h"
#include "platform/shell.h"
#include "platform/sound.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <map>
#include <memory>

namespace lx {

// Debug lines go to the logging category "lecternix.debug", one per text. It is off unless turned on
// (--debug-log or QT_LOGGING_RULES), as a log only a debugger reads; it then writes to stderr.
class CategoryDebugLog : public DebugLog {
public:
    void write(const QString& text) override;
    static void enable();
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
    bool open(const QString& target) override;
};

// Plays the program's own WAVE sounds (resource ":/sounds/<name>.wav") in the background through
// the desktop's sound player (pw-play, paplay or aplay, an argument vector); silent without one.
class WavSound : public Sound {
public:
    WavSound();
    ~WavSound() override;
    void play(const QString& name) override;

private:
    QString player_;
    QStringList playerArgs_;
    std::unique_ptr<QProcess> playing_;
    std::map<QString, std::unique_ptr<QTemporaryFile>> files_;
};

} // namespace lx
