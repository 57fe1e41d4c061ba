#pragma once
// The colours slidehost paints, so end-to-end tests can tell by pixels which slide is on screen.
// A slide fills its whole area with its background colour; text is drawn in the middle only, so
// the corners of a slide always show the plain background.
#include <cstdint>

namespace lx::slidehost {

// Background of slide n (counted from 1): kSlideColors[(n - 1) % 8], as 0xRRGGBB.
inline constexpr std::uint32_t kSlideColors[] = {
    0xC0392B, // 1 red
    0x27AE60, // 2 green
    0x2980B9, // 3 blue
    0xF39C12, // 4 orange
    0x8E44AD, // 5 purple
    0x16A085, // 6 teal
    0xD35400, // 7 pumpkin
    0x2C3E50, // 8 navy
};
inline constexpr std::uint32_t slideColor(int n) {
    return kSlideColors[(n < 1 ? 0 : n - 1) % 8];
}
// The black screen after the last slide of a show.
inline constexpr std::uint32_t kEndScreenColor = 0x000000;
// Around the slide of a frame window's normal (editing) view; a show in the window fills it all.
inline constexpr std::uint32_t kNormalViewColor = 0x3C3C3C;
// A frame window with no presentation open.
inline constexpr std::uint32_t kEmptyFrameColor = 0x2B2B2B;

} // namespace lx::slidehost
