/*
 * Turns pixels held by the X server into QImages. pixelLayout matches a depth to the server's
 * pixmap format and a Qt format. getImage uses that layout to size and check a GetImage reply,
 * then gives the reply's buffer to the image without a copy. colorTable supplies the colours for
 * depths of 8 bits or fewer, and placed pads a partial capture with black.
 */
#include "platform/x11/x11_pixels.h"

#include <QSysInfo>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace lx::x11 {

PixelLayout pixelLayout(xcb_connection_t* c, int depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_format_t* fmt = nullptr;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) fmt = it.data;
    if (!fmt) throw std::runtime_error("no pixel format for the screen depth");
    // Qt reads pixels of more than one byte in the machine's own byte order.
    const bool hostOrder = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) ==
                           (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    PixelLayout l;
    l.bitsPerPixel = fmt->bits_per_pixel;
    l.scanlinePad = fmt->scanline_pad;
    if (l.bitsPerPixel == 32 && depth == 30)
        l.format = QImage::Format_RGB30;
    else if (l.bitsPerPixel == 32)
        l.format = QImage::Format_RGB32;
    else if (l.bitsPerPixel == 24)
        l.format = QImage::Format_BGR888;
    else if (l.bitsPerPixel == 16)
        l.format = depth == 15 ? QImage::Format_RGB555 : QImage::Format_RGB16;
    else if (l.bitsPerPixel == 8 && depth <= 8)
        l.format = QImage::Format_Indexed8;
    // Eight-bit pixels have no byte order, so only wider pixels need the server's byte order to
    // match the host's.
    if (l.format == QImage::Format_Invalid || (l.bitsPerPixel > 8 && !hostOrder))
        throw std::runtime_error("unsupported screen pixel format");
    return l;
}

QList<QRgb> colorTable(xcb_connection_t* c, xcb_colormap_t colormap, int depth) {
    // One entry per possible pixel value: depth 8 asks for the 256 values 0 to 255.
    std::vector<uint32_t> pixels(size_t(1) << depth);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(i);
    QList<QRgb> table;
    xcb_query_colors_reply_t* r = xcb_query_colors_reply(
        c, xcb_query_colors(c, colormap, uint32_t(pixels.size()), pixels.data()), nullptr);
    if (!r) return table;
    const xcb_rgb_t* rgb = xcb_query_colors_colors(r);
    for (int i = 0; i < xcb_query_colors_colors_length(r); ++i)
        table << qRgb(rgb[i].red >> 8, rgb[i].green >> 8, rgb[i].blue >> 8);
    std::free(r);
    return table;
}

QImage getImage(xcb_connection_t* c, xcb_drawable_t drawable, const QRect& area, int depth,
                xcb_colormap_t colormap) {
    const PixelLayout l = pixelLayout(c, depth);
    const qsizetype stride = l.stride(area.width());
    xcb_generic_error_t* err = nullptr;
    auto* r = xcb_get_image_reply(c,
                                  xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, int16_t(area.x()),
                                                int16_t(area.y()), uint16_t(area.width()),
                                                uint16_t(area.height()), ~0u),
                                  &err);
    // The error itself is dropped; a null reply alone marks the failure.
    std::free(err);
    // The image reads stride × height bytes from the reply, so a shorter reply is refused.
    if (!r || r->depth != depth ||
        qsizetype(xcb_get_image_data_length(r)) < stride * qsizetype(area.height())) {
        std::free(r);
        throw std::runtime_error("screen capture failed");
    }
    // The image uses the reply as its buffer and frees it with std::free when its last copy goes.
    QImage img(xcb_get_image_data(r), area.width(), area.height(), stride, l.format, std::free, r);
    if (l.format == QImage::Format_Indexed8) img.setColorTable(colorTable(c, colormap, depth));
    return img;
}

QImage placed(const QImage& part, QPoint at, QSize size) {
    if (at.isNull() && part.size() == size) return part;
    QImage picture(size, part.format());
    picture.setColorTable(part.colorTable());
    picture.fill(Qt::black);
    // Only the overlap is copied, and picture row y comes from part row y − at.y. For a 100×50
    // part at (−10, 5) in 80×80, rows 5 to 54 are filled from part columns 10 to 89.
    const QRect target = QRect(at, part.size()).intersected(picture.rect());
    const int bytesPerPixel = part.depth() / 8;
    for (int y = target.top(); y <= target.bottom(); ++y)
        std::memcpy(picture.scanLine(y) + target.left() * bytesPerPixel,
                    part.constScanLine(y - at.y()) + (target.left() - at.x()) * bytesPerPixel,
                    size_t(target.width()) * size_t(bytesPerPixel));
    return picture;
}

} // namespace lx::x11
