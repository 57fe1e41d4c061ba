/*
 * Turns the arguments after the program name into a CommandLine in one pass from left to right.
 * Help returns at once, so nothing after it is checked. Version and --debug-log only set fields
 * and scanning goes on, so a later error still wins: "-v --bogus" gives UsageError. Any unknown
 * option or positional argument ends the parse with a UsageError that carries the reason.
 */
#include "app/command_line.h"

namespace lx {

namespace {
// The only accepted values; the match is exact and case-sensitive.
const QStringList kPrograms = {QStringLiteral("slidehost"), QStringLiteral("impress")};
const QString kProgramOption = QStringLiteral("--presentation-program");

CommandLine usageError(const QString& why) {
    CommandLine c;
    c.action = CommandLine::Action::UsageError;
    c.error = why;
    return c;
}
} // namespace

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine c;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            c.action = CommandLine::Action::Help;
            return c; // help wins over anything after it
        }
        if (a == QLatin1String("--version") || a == QLatin1String("-v")) {
            c.action = CommandLine::Action::Version;
        } else if (a == QLatin1String("--debug-log")) {
            c.debugLog = true;
        } else if (a == kProgramOption || a.startsWith(kProgramOption + u'=')) {
            QString value;
            if (a == kProgramOption) {
                if (i + 1 >= args.size())
                    return usageError(kProgramOption + QStringLiteral(" needs a value"));
                // ++i consumes the value so the loop does not read it again as an argument;
                // "--help" given here is taken as a value and rejected as an unknown program.
                value = args[++i];
            } else {
                value = a.mid(kProgramOption.size() + 1);
            }
            if (!kPrograms.contains(value))
                return usageError(QStringLiteral("unknown presentation program \"%1\" (use %2)")
                                      .arg(value, kPrograms.join(QStringLiteral(" or "))));
            // When the option is repeated, the last valid value wins.
            c.presentationProgram = value;
        } else if (a.startsWith(u'-')) {
            return usageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            return usageError(QStringLiteral("unexpected argument %1").arg(a));
        }
    }
    return c;
}

QString usageText() {
    return QStringLiteral(
        "Usage: lecternix [options]\n"
        "A companion for presenters: keeps the presentation program's windows at a fixed size, drives\n"
        "a primary and a secondary slide show with system-wide hotkeys, shows live thumbnails of the\n"
        "shows and saves screenshots. A second start brings the running window forward.\n"
        "\n"
        "Options:\n"
        "  -h, --help                       show this text and exit\n"
        "  -v, --version                    show the version and exit\n"
        "  --debug-log                      write the debug log to standard error\n"
        "                                   (also: QT_LOGGING_RULES=\"lecternix.debug=true\")\n"
        "  --presentation-program NAME      the presentation program to attach to: slidehost or impress\n");
}

QString versionText() {
    // LX_VERSION must expand to a string literal for this concatenation to compile.
    return QStringLiteral("lecternix " LX_VERSION "\n");
}

} // namespace lx
