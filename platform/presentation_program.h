#pragma once
// The presentation programs the companion can work with, in one table: the name a user chooses, the
// bus name the program serves the automation identifier "PowerPoint.Application" under, and the host
// program that is started when none runs.
#include "platform/presentation_windows.h"

#include <QString>
#include <QStringList>

namespace lx {

struct PresentationProgramEntry {
    PresentationProgram program;
    const char* name;     // the value of PresentationProgram and --presentation-program
    const char* busName;  // the well-known bus name of its host
    const char* host;     // the host program's file name
    const char* hostEnv;  // environment variable naming the host program to start
    const char* buildDir; // the host's folder in the build tree, beside app/
};

const PresentationProgramEntry& presentationProgramEntry(PresentationProgram program);
// The program of a chosen name; a missing or unknown name is slidehost.
PresentationProgram presentationProgramOrDefault(const QString& name);

} // namespace lx
