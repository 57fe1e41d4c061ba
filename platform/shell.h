#pragma once
#include <QString>

namespace lx {

// Opens a folder, file or web address with the desktop's opener. The target is passed as one
// argument, never through a shell.
class Shell {
public:
    virtual ~Shell() = default;
    // False when no opener could be started (none is installed); what the opener then does with the
    // target is its own affair.
    virtual bool open(const QString& target) = 0;
};

} // namespace lx
