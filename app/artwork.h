#pragma once
// The program's own pictures (drawn by scripts/make_artwork.py), as resource paths.
#include <QPixmap>

namespace lx::art {

inline constexpr const char* ProgramIcon = ":/lecternix/icon.png";    // window and tray icon
inline constexpr const char* TrayImage = ":/lecternix/trayimage.png"; // tray button
inline constexpr const char* TrayImageHover = ":/lecternix/trayimagehover.png";
inline constexpr const char* Info = ":/lecternix/info.png";             // info panel picture
inline constexpr const char* Pptimage = ":/lecternix/pptimage.png";     // presentation program status
inline constexpr const char* FileOpened = ":/lecternix/fileopened.png"; // open files
inline constexpr const char* DaClick = ":/lecternix/daclick.png";       // slide-show event indicators
inline constexpr const char* Builder = ":/lecternix/builder.png";
inline constexpr const char* Resimage = ":/lecternix/resimage.png";       // automatic resizing is on
inline constexpr const char* Spy = ":/lecternix/spy.png";                 // hotkeys are on
inline constexpr const char* Unsaved = ":/lecternix/unsaved.png";         // unsaved marker
inline constexpr const char* ShowRunning = ":/lecternix/showrunning.png"; // a slot's show runs

// The picture at `path`; the resources are linked in on first use.
QPixmap picture(const char* path);

} // namespace lx::art
