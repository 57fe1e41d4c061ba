#pragma once
// The system's reason for a failed call, as it is added to a message: "no space left on device".
// Plain C++ on purpose: the settings file code uses it and is fuzzed without Qt.
#include <string>

namespace lx {

std::string systemReason(int error);

} // namespace lx
