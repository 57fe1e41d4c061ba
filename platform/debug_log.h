#pragma once
#include <QString>

namespace lx {

// One text per call to the process's debug channel, unchanged.
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void write(const QString& text) = 0;
};

} // namespace lx
