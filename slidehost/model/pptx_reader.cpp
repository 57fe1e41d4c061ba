#include "slidehost/model/pptx_reader.h"

namespace lx::slidehost {

PresentationContent readPresentationFile(const QString& path) {
    throw FileError(QStringLiteral("\"%1\" cannot be read yet.").arg(path));
}

} // namespace lx::slidehost
