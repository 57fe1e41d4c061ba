/*
 * Reads slidehost's arguments into HostOptions and builds its usage and version texts. One table,
 * kOptions, drives both the parser and the usage text, so an option added there is both accepted
 * and listed. parseHostOptions checks numeric values itself and turns any parse or value error
 * into a UsageError result that carries the message, leaving the exit to the caller.
 */
#include "slidehost/command_line.h"

#include <QCommandLineParser>

namespace lx::slidehost {

namespace {
struct Option {
    const char* name;
    const char* value; // nullptr: a switch
    const char* help;
};
constexpr Option kOptions[] = {
    {"help", nullptr, "show this text and exit"},
    {"version", nullptr, "show the program's version and exit"},
    {"show-monitor", "N", "full-screen shows cover monitor N, counted from 1 (default: the last)"},
    {"run-show", nullptr, "run the show of the last file given"},
    {"no-bus", nullptr, "show the files without serving the session bus"},
    {"version-text", "X", "report X as the presentation program's Version (default 16.0)"},
    {"test-controls", nullptr, "serve the test controls (/Test: version, busy, delay, quit)"},
    {"busy", nullptr, "every automation call fails as a busy presentation program's does"},
    {"delay-ms", "N", "every automation call answers after N milliseconds"},
};

// A result whose only content is the error text; every other field keeps its default.
HostOptions usageError(const QString& why) {
    HostOptions o;
    o.action = HostOptions::Action::UsageError;
    o.error = why;
    return o;
}

// A whole number from `min` up; refuses what does not parse instead of taking it as 0.
bool number(const QString& text, int min, int& out) {
    bool ok = false;
    const int v = text.toInt(&ok);
    // toInt fails on text such as "12ms" or an empty value and leaves ok false; a parsed value
    // under min fails too, e.g. "0" for --show-monitor, whose min is 1. On failure out is left
    // untouched.
    if (!ok || v < min) return false;
    out = v;
    return true;
}
} // namespace

HostOptions parseHostOptions(const QStringList& args) {
    QCommandLineParser cl;
    // Single-dash words are read as long options, so -help means --help rather than the letters h,
    // e, l and p.
    cl.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& o : kOptions)
        cl.addOption(o.value ? QCommandLineOption(QLatin1String(o.name), QString(), QLatin1String(o.value))
                             : QCommandLineOption(QLatin1String(o.name)));
    // The parser takes the first entry as the program's name, so one is put in front of args.
    if (!cl.parse(QStringList{QStringLiteral("slidehost")} + args)) return usageError(cl.errorText());

    HostOptions o;
    // Help returns before any value is checked, so --help --delay-ms x still prints the usage.
    if (cl.isSet(QStringLiteral("help"))) {
        o.action = HostOptions::Action::Help;
        return o;
    }
    // Version does not return at once: a bad number given with it still turns the result into a
    // UsageError.
    if (cl.isSet(QStringLiteral("version"))) o.action = HostOptions::Action::Version;
    if (cl.isSet(QStringLiteral("delay-ms")) && !number(cl.value(QStringLiteral("delay-ms")), 0, o.delayMs))
        return usageError(QStringLiteral("--delay-ms needs a whole number of milliseconds, not \"%1\"")
                              .arg(cl.value(QStringLiteral("delay-ms"))));
    if (cl.isSet(QStringLiteral("show-monitor")) &&
        !number(cl.value(QStringLiteral("show-monitor")), 1, o.showMonitor))
        return usageError(QStringLiteral("--show-monitor needs a monitor number from 1, not \"%1\"")
                              .arg(cl.value(QStringLiteral("show-monitor"))));
    // Empty when the option is absent; main then leaves the model's version as it is.
    o.versionText = cl.value(QStringLiteral("version-text"));
    o.busy = cl.isSet(QStringLiteral("busy"));
    o.runShow = cl.isSet(QStringLiteral("run-show"));
    o.noBus = cl.isSet(QStringLiteral("no-bus"));
    o.testControls = cl.isSet(QStringLiteral("test-controls"));
    o.files = cl.positionalArguments();
    return o;
}

QString hostUsage() {
    QString text = QStringLiteral(
        "Usage: slidehost [options] [files...]\n"
        "A small presentation program: opens .pptx/.ppsx files, shows them and their slide shows, and\n"
        "serves them on the session bus as \"PowerPoint.Application\". When one runs already, the files\n"
        "are opened there and this start ends.\n\nOptions:\n");
    for (const Option& o : kOptions) {
        QString left = QStringLiteral("--") + QLatin1String(o.name);
        if (o.value) left += u' ' + QLatin1String(o.value);
        // The name column is left-aligned and padded to 20 characters, e.g. "--delay-ms N" (12
        // characters) gets 8 spaces before its help.
        text += QStringLiteral("  %1%2\n").arg(left, -20).arg(QLatin1String(o.help));
    }
    return text;
}

QString hostVersion() {
    // LX_VERSION must be a string literal, since it is joined to the text at compile time.
    return QStringLiteral("slidehost " LX_VERSION "\n");
}

} // namespace lx::slidehost
