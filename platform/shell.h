#pragma once
#include <QString>

namespace lx {

// Opens a folder, file or web address with the desktop's opener. The target is passed as one
// argument, never through a shell. The result is not reported.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& target) = 0;
};

} // namespace lx
