#pragma once
// WM_CLASS as the X server hands it over: "instance\0class\0", but a client may store anything,
// an empty value, one string, or strings without their final NUL.
#include <QString>

namespace lx {

// The class part of a WM_CLASS value of `length` bytes; empty when the value holds no second string.
// Reads nothing beyond `length`.
QString wmClassName(const char* data, int length);

} // namespace lx
