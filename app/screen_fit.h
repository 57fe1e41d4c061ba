#pragma once
// Keeps the fixed window reachable on small or scaled screens: it is placed with its title bar on
// the screen and, where the screen's free area is smaller, it shrinks and its layout scrolls.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;

namespace lx {

// The window's inner size for a layout of `layout` in `room` (the screen's free area less the
// window frame): the whole layout where it fits, plus a scroll bar `bar` thick on each side that
// must scroll, never larger than `room`.
QSize fittedWindowSize(QSize layout, QSize room, int bar);

// Top-left corner of a frame of `frame` pulled into `available`; where the frame is larger, its
// top-left corner (the title bar) stays inside.
QPoint clampedFramePosition(QRect frame, QRect available);

// Sizes and places `window`, whose central widget is a scroll area around a fixed layout, on its
// screen when it is first shown, once the window manager has framed it, and when its screen or that
// screen's free area changes. Centred on first show.
void fitToScreen(QMainWindow& window);

} // namespace lx
