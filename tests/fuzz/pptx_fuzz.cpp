// libFuzzer target for slidehost's .pptx reader and its zip archive: any bytes are a file it must
// read or refuse with a FileError, without fault and within its bounds. Built and run by
// scripts/fuzz.sh.
#include "slidehost/model/pptx_reader.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    try {
        const auto c = lx::slidehost::readPresentation(file, QStringLiteral("fuzz.pptx"));
        if (c.slides < 0 || std::size_t(c.slides) != c.builds.size()) std::abort();
    } catch (const lx::slidehost::FileError&) {
        // Refused, with a text for the user.
    }
    return 0;
}
