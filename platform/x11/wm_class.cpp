/*
 * Takes the second string of a WM_CLASS value, bounded by length. For "xterm\0XTerm\0" of 12 bytes
 * the first NUL is at 5, so the class is "XTerm", read as Latin-1.
 */
#include "platform/x11/wm_class.h"

#include <cstring>

namespace lx {

QString wmClassName(const char* data, int length) {
    if (!data || length <= 0) return {};
    const auto* end = data + length;
    const auto* nul = static_cast<const char*>(std::memchr(data, 0, std::size_t(length)));
    if (!nul || nul + 1 >= end) return {};
    const char* cls = nul + 1;
    const auto* clsEnd = static_cast<const char*>(std::memchr(cls, 0, std::size_t(end - cls)));
    return QString::fromLatin1(cls, int((clsEnd ? clsEnd : end) - cls));
}

} // namespace lx
