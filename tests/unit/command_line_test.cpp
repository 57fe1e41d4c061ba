/*
 * Table-driven checks of parseCommandLine and of the usage and version texts. Each case gives the
 * arguments and the expected action, debug-log flag and presentation program, and for usage errors
 * a fragment of the message. Help cases check only the action, and usage errors check only the
 * action and that fragment, because the other fields are not compared for them.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace lx;
using Action = CommandLine::Action;

// Cases cover short and long forms, a value given with = or as the next argument, a repeated
// option where the last one wins, help overriding later bad arguments, a program name whose letter
// case matters, an empty or missing value, unknown options such as -platform, and stray positional
// arguments.
TEST(CommandLine, ReadsEveryOptionAndRefusesTheRest) {
    struct Case {
        QStringList args;
        Action action;
        bool debugLog;
        std::optional<QString> program;
        // Matched with contains, so a fragment is enough; it is ignored when the action is not
        // UsageError.
        const char* error; // part of the message for usage errors
    } cases[] = {
        {{}, Action::Run, false, {}, ""},
        {{"--help"}, Action::Help, false, {}, ""},
        {{"-h"}, Action::Help, false, {}, ""},
        {{"--version"}, Action::Version, false, {}, ""},
        {{"-v"}, Action::Version, false, {}, ""},
        {{"--debug-log"}, Action::Run, true, {}, ""},
        {{"--presentation-program", "slidehost"}, Action::Run, false, QString("slidehost"), ""},
        {{"--presentation-program=impress", "--debug-log"}, Action::Run, true, QString("impress"), ""},
        // the last choice counts
        {{"--presentation-program", "impress", "--presentation-program", "slidehost"},
         Action::Run,
         false,
         QString("slidehost"),
         ""},
        // help wins, also over what would be an error after it
        {{"--debug-log", "--help", "--bogus"}, Action::Help, false, {}, ""},
        {{"--presentation-program", "powerpoint"}, Action::UsageError, false, {}, "\"powerpoint\""},
        {{"--presentation-program=Impress"}, Action::UsageError, false, {}, "\"Impress\""},
        {{"--presentation-program="}, Action::UsageError, false, {}, "\"\""},
        {{"--presentation-program"}, Action::UsageError, false, {}, "needs a value"},
        {{"--bogus"}, Action::UsageError, false, {}, "unknown option --bogus"},
        {{"-platform", "xcb"}, Action::UsageError, false, {}, "unknown option -platform"},
        {{"--debug-logs"}, Action::UsageError, false, {}, "unknown option --debug-logs"},
        {{"talk.pptx"}, Action::UsageError, false, {}, "unexpected argument talk.pptx"},
    };
    for (const auto& c : cases) {
        const CommandLine r = parseCommandLine(c.args);
        const QString what = c.args.join(' ');
        EXPECT_EQ(r.action, c.action) << qPrintable(what);
        if (c.action == Action::Help) continue;
        if (c.action == Action::UsageError) {
            // For a rejected program the message carries the value in quotes, so even an empty
            // value shows up as "".
            EXPECT_TRUE(r.error.contains(QLatin1String(c.error))) << qPrintable(what + " -> " + r.error);
            continue;
        }
        EXPECT_EQ(r.debugLog, c.debugLog) << qPrintable(what);
        // An empty optional means no program was chosen on the command line.
        EXPECT_EQ(r.presentationProgram, c.program) << qPrintable(what);
    }
}

// Each option's spelling, including the NAME placeholder, must appear in the usage text, and the
// version text must begin with the product name and version.
TEST(CommandLine, UsageNamesEveryOption) {
    for (const char* option : {"--help", "--version", "--debug-log", "--presentation-program NAME"})
        EXPECT_TRUE(usageText().contains(QLatin1String(option))) << option;
    EXPECT_TRUE(versionText().startsWith(QLatin1String("lecternix 3.1")));
}
