#pragma once
// Pixels of X drawables (the root window, a window's own pixmap) as Qt images, at whatever depth the
// server keeps them: one place that knows the server's pixel layouts.
#include <QImage>
#include <QRect>
#include <xcb/xcb.h>

namespace lx::x11 {

struct PixelLayout {
    QImage::Format format = QImage::Format_Invalid;
    int bitsPerPixel = 0;
    int scanlinePad = 0;
    // Bytes from one row to the next of an image `width` pixels wide.
    qsizetype stride(int width) const {
        return ((qsizetype(width) * bitsPerPixel + scanlinePad - 1) / scanlinePad) * scanlinePad / 8;
    }
};

// How the server lays out pixels of `depth`. Throws std::runtime_error when Qt has no format for it.
PixelLayout pixelLayout(xcb_connection_t* c, int depth);

// The colours of the pixel values of a depth of 8 bits or fewer, in `colormap`.
QList<QRgb> colorTable(xcb_connection_t* c, xcb_colormap_t colormap, int depth);

// Copies `area` of `drawable` (of `depth`, its colours in `colormap`) 1:1 through GetImage.
// Throws std::runtime_error on failure.
QImage getImage(xcb_connection_t* c, xcb_drawable_t drawable, const QRect& area, int depth,
                xcb_colormap_t colormap);

// `part` placed at `at` in a picture of `size` in the same format, black where it does not reach.
QImage placed(const QImage& part, QPoint at, QSize size);

} // namespace lx::x11
