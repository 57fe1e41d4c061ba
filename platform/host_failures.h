#pragma once
// The failure texts every presentation host answers with, so callers see the same message whichever
// program serves them.
#include "platform/automation.h"

namespace lx::host {

[[noreturn]] inline void fail(const QString& text) {
    throw AutomationError(text);
}
// A reference to an object that is gone (a closed presentation, an ended show).
[[noreturn]] inline void disconnected() {
    fail(QStringLiteral("The object invoked has disconnected from its clients."));
}
[[noreturn]] inline void unknownName() {
    fail(QStringLiteral("Unknown name."));
}
[[noreturn]] inline void badParamCount() {
    fail(QStringLiteral("Invalid number of parameters."));
}
[[noreturn]] inline void outOfRange(const QString& where, int i, int count) {
    fail(QStringLiteral("%1 : Integer out of range. %2 is not in the valid range of 1 to %3.")
             .arg(where)
             .arg(i)
             .arg(count));
}
inline void noArgs(const QList<Variant>& args) {
    if (!args.isEmpty()) badParamCount();
}
// The program has ended.
[[noreturn]] inline void unavailable() {
    fail(QStringLiteral("The RPC server is unavailable."));
}
[[noreturn]] inline void noShow() {
    fail(QStringLiteral(
        "SlideShowWindows (unknown member) : Integer out of range. 1 is not in the valid range "
        "of 1 to 0."));
}
[[noreturn]] inline void noActivePresentation() {
    fail(QStringLiteral(
        "Application.ActivePresentation : Invalid request.  There is no active presentation."));
}

} // namespace lx::host
