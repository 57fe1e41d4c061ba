#pragma once
// Reads what the model needs from a .pptx/.ppsx package: the slides in order, the show type and
// the click builds of each slide. Legacy binary files (.ppt/.pps) are refused with a clear text.
#include "slidehost/model/application.h"

#include <QString>
#include <stdexcept>

namespace lx::slidehost {

// A file that cannot be opened; the message names the file and says why.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Largest uncompressed XML part read; bigger parts make the file unreadable rather than eat memory.
inline constexpr qint64 kMaxPartBytes = 16 * 1024 * 1024;

// Throws FileError.
PresentationContent readPresentationFile(const QString& path);

} // namespace lx::slidehost
