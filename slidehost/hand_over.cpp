/*
 * Hands the files of a second start to the presentation program already serving the session bus,
 * using automation calls over D-Bus. When no program answers getActiveObject, the result is empty,
 * so the caller goes on to start its own. Otherwise this start's outcome is printed here and its
 * exit status returned, for the caller to end with.
 */
#include "slidehost/hand_over.h"

#include "platform/dbus/dbus_automation.h"

#include <QFileInfo>
#include <cstdio>

namespace lx::slidehost {

std::optional<int> handOverToRunning(const QStringList& files) {
    DBusAutomation automation;
    Dispatch running;
    try {
        running = automation.getActiveObject(QStringLiteral("PowerPoint.Application"));
    } catch (const AutomationError&) {
        return std::nullopt;
    }
    int failed = 0;
    try {
        if (files.isEmpty()) running.put(QStringLiteral("Visible"), true);
    } catch (const AutomationError& e) {
        std::fprintf(stderr, "slidehost: the running program did not answer: %s\n", qPrintable(e.message()));
        return 1;
    }
    for (const QString& file : files) {
        try {
            // Made absolute so that the name means the same file to the other process.
            running.call(QStringLiteral("Presentations.Open"), {QFileInfo(file).absoluteFilePath()});
            std::printf("slidehost: opened %s in the running slidehost\n", qPrintable(file));
        } catch (const AutomationError& e) {
            std::fprintf(stderr, "slidehost: %s: %s\n", qPrintable(file), qPrintable(e.message()));
            ++failed;
        }
    }
    if (files.isEmpty()) std::printf("slidehost: runs already; its window was shown\n");
    // As at a first start: the start failed only when every file did.
    return files.isEmpty() || failed < files.size() ? 0 : 1;
}

} // namespace lx::slidehost
