/*
 * Draws the two 66-pixel status pictures of the presentation band from one badge routine: a
 * coloured shape with a bold white letter centred on it.
 */
#include "powerpoint/band_pictures.h"

#include "app/widgets.h"

#include <QPainter>

namespace lx {

namespace {
// With page set, the shape is a sheet with its top-right corner folded in a darker shade, and the
// letter sits 8 pixels lower; otherwise it is a rounded square inset 4 pixels.
QPixmap badge(const QColor& face, const QString& letter, bool page) {
    QPixmap pm(66, 66);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    if (page) {
        const QPointF sheet[] = {{14, 4}, {42, 4}, {54, 16}, {54, 62}, {14, 62}};
        p.drawPolygon(sheet, 5);
        p.setBrush(face.darker(140));
        const QPointF fold[] = {{42, 4}, {54, 16}, {42, 16}};
        p.drawPolygon(fold, 3);
    } else {
        p.drawRoundedRect(QRectF(4, 4, 58, 58), 10, 10);
    }
    p.setPen(Qt::white);
    p.setFont(tahoma(34, true));
    p.drawText(QRectF(0, page ? 8 : 0, 66, 62), Qt::AlignCenter, letter);
    return pm;
}
} // namespace

QPixmap presentationProgramPicture() {
    return badge(QColor(0xD2, 0x47, 0x26), QStringLiteral("P"), false);
}

QPixmap openFilePicture() {
    return badge(QColor(0xB7, 0x47, 0x2A), QStringLiteral("≡"), true);
}

} // namespace lx
