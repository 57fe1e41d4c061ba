// libFuzzer target for the settings file reader and writer: any bytes are a file it must read without
// fault, and a write must change only its own key. Fuzzed by scripts/fuzz.sh; its corpus is replayed
// by the tests.
#include "platform/profile.h"
#include "tests/fuzz/fuzz_support.h"

#include <string>

using namespace lx::profile;
using lx::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Numbers: whatever parses comes back the same from its decimal form.
    if (const auto v = parseInt(bytes)) check(parseInt(std::to_string(*v)) == v);

    const Document doc(bytes);
    check(doc.bytes() == bytes);
    const char* sections[] = {"PowerPoint", "powerpoint", "Other"};
    const char* keys[] = {"width", "WIDTH", "key1", "Filedir", "TrackBar1.Position", ""};
    for (const char* s : sections)
        for (const char* k : keys)
            if (const auto v = doc.value(s, k)) (void)parseInt(*v);

    // A write reads back, is idempotent and leaves other keys and sections as they were.
    Document written = doc;
    written.set("PowerPoint", "width", "1188");
    check(written.value("powerpoint", "WIDTH") == "1188");
    check(written.value("Other", "width") == doc.value("Other", "width"));
    for (const char* k : {"key1", "Filedir", "TrackBar1.Position"})
        check(written.value("PowerPoint", k) == doc.value("PowerPoint", k));
    Document again = written;
    again.set("POWERPOINT", "Width", "1188");
    check(again.bytes() == written.bytes());
    return 0;
}
