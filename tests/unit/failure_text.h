#pragma once
// The text an automation call fails with, for tests that compare it.
#include "platform/automation.h"

#include <QString>
#include <functional>

namespace lx::test {

inline QString failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AutomationError& e) {
        return e.message();
    }
    return QStringLiteral("<no failure>");
}

} // namespace lx::test
