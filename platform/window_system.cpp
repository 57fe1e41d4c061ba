/*
 * Filters classedWindows() by class, ignoring case, and keeps its top-down stacking order.
 */
#include "platform/window_system.h"

namespace lx {

std::vector<WindowId> WindowSystem::windowsOfClass(const QString& className) {
    std::vector<WindowId> out;
    for (const auto& [w, cls] : classedWindows())
        if (cls.compare(className, Qt::CaseInsensitive) == 0) out.push_back(w);
    return out;
}

} // namespace lx
