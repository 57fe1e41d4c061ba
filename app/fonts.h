#pragma once
namespace lx {
// Makes Tahoma available: the system's own when installed, else the metric-compatible free
// design shipped by Debian's fonts-wine.
void loadFonts();
} // namespace lx
