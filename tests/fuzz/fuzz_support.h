#pragma once
// What the automation fuzz targets share: a failed expectation ends the run as a crash the fuzzer
// records, and object references decode to plain references that call nothing.
#include "platform/automation.h"

#include <cstdlib>

namespace lx::fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

inline Dispatch objectAt(const QString& path) {
    return Dispatch(nullptr, path);
}

} // namespace lx::fuzz
