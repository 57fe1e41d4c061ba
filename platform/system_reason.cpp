#include "platform/system_reason.h"

#include <cstring>

namespace lx {

std::string systemReason(int error) {
    std::string s = std::strerror(error);
    // Mid-sentence, in parentheses: the system's capital goes.
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z' && (s.size() < 2 || !(s[1] >= 'A' && s[1] <= 'Z')))
        s[0] = char(s[0] - 'A' + 'a');
    return s;
}

} // namespace lx
