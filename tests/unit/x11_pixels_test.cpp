#include "platform/x11/x11_pixels.h"

#include <gtest/gtest.h>

// A part of a window's picture placed in the whole: every pixel layout keeps its bytes, and what the
// part does not reach is black.
TEST(X11Pixels, PlacedKeepsThePixelsOfEveryLayout) {
    const QImage::Format formats[] = {QImage::Format_RGB32,  QImage::Format_RGB16, QImage::Format_RGB555,
                                      QImage::Format_BGR888, QImage::Format_RGB30, QImage::Format_Indexed8};
    const QColor colour(0xC0, 0x39, 0x2B);
    for (QImage::Format format : formats) {
        SCOPED_TRACE(int(format));
        QImage part(30, 20, format);
        if (format == QImage::Format_Indexed8) part.setColorTable({qRgb(0, 0, 0), colour.rgb()});
        part.fill(colour);

        const QImage same = lx::x11::placed(part, QPoint(0, 0), part.size());
        EXPECT_EQ(same.constBits(), part.constBits()); // nothing to place: not copied

        struct Case {
            QPoint at;
            QPoint inside, outside;
        } cases[] = {
            {{10, 5}, {10, 5}, {9, 5}},     // within the whole
            {{-10, -5}, {19, 14}, {20, 5}}, // cut at the top-left
            {{70, 50}, {79, 59}, {69, 59}}, // cut at the bottom-right
        };
        for (const auto& c : cases) {
            const QImage whole = lx::x11::placed(part, c.at, QSize(80, 60));
            ASSERT_EQ(whole.format(), format);
            ASSERT_EQ(whole.size(), QSize(80, 60));
            EXPECT_EQ(whole.pixelColor(c.inside), part.pixelColor(0, 0)) << c.at.x();
            EXPECT_EQ(whole.pixelColor(c.outside), QColor(Qt::black)) << c.at.x();
        }
    }
}
