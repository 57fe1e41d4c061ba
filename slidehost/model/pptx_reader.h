#pragma once
// Reads what the model needs from a .pptx/.ppsx package: the slides in order, the show type and
// the click builds of each slide. Legacy binary files (.ppt/.pps) are refused with a clear text.
#include "slidehost/model/application.h"

#include <QByteArray>
#include <QIODevice>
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
// All parts of one file inflated together, each once; a package that needs more is refused, so a
// small file cannot cost unbounded time.
inline constexpr qint64 kMaxPackageBytes = 64 * 1024 * 1024;

// Each throws FileError. Only a regular file is read, opened once and never waited for.
PresentationContent readPresentationFile(const QString& path);
// The same for a path given by its bytes, as file names are on Linux.
PresentationContent readPresentationFile(const QByteArray& path);
// The package in `device` (open and seekable); `shown` names the file in messages.
PresentationContent readPresentation(QIODevice& device, const QString& shown);

} // namespace lx::slidehost
