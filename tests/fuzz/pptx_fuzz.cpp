// libFuzzer target for slidehost's .pptx reader and its zip archive: any bytes are a file it must read
// or refuse with a FileError, without fault and within its bounds. Fuzzed by scripts/fuzz.sh; its
// corpus is replayed by the tests.
#include "slidehost/model/pptx_reader.h"
#include "tests/fuzz/fuzz_support.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    try {
        const auto c = lx::slidehost::readPresentation(file, QStringLiteral("fuzz.pptx"));
        lx::fuzz::check(c.slides >= 0 && std::size_t(c.slides) == c.builds.size());
    } catch (const lx::slidehost::FileError&) {
        // Refused, with a text for the user.
    }
    return 0;
}
