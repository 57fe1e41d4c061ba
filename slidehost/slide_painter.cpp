/*
 * Paints the three screens: a slide, the end of a show and the empty frame. Each one first fills
 * the whole area with its colour from slide_colors.h and then draws centred text, so corner pixels
 * tell which screen is up.
 */
#include "slidehost/slide_painter.h"

#include "slidehost/slide_colors.h"

namespace lx::slidehost {

namespace {
void centredText(QPainter& p, const QRect& area, const QString& text, const QColor& colour) {
    // An area under 8 pixels either way gets no text; the background fill made by the caller
    // remains.
    if (area.width() < 8 || area.height() < 8) return;
    QFont f = p.font();
    // The font follows the area and is never below 10 px; for example, 1920x1080 gives min(90, 80)
    // = 80 px.
    f.setPixelSize(std::max(10, std::min(area.height() / 12, area.width() / 24)));
    p.setFont(f);
    p.setPen(colour);
    // Keep a margin clear so corners show the background only.
    p.drawText(area.adjusted(area.width() / 8, area.height() / 8, -area.width() / 8, -area.height() / 8),
               Qt::AlignCenter | Qt::TextWordWrap, text);
}
} // namespace

void paintSlide(QPainter& p, const QRect& area, const PresentationView& v, int slide, int buildsShown) {
    p.fillRect(area, QColor::fromRgb(slideColor(slide)));
    QString text = v.name + QStringLiteral("\nSlide %1 of %2").arg(slide).arg(v.slides);
    // Build progress appears only for the view's current slide; any other slide painted with this
    // view shows none.
    const int builds = slide == v.slide ? v.buildsOnSlide : 0;
    if (builds > 0) text += QStringLiteral("\nBuild %1 of %2").arg(buildsShown).arg(builds);
    centredText(p, area, text, Qt::white);
}

void paintEndScreen(QPainter& p, const QRect& area) {
    p.fillRect(area, QColor::fromRgb(kEndScreenColor));
    centredText(p, area, QStringLiteral("End of slide show, click to exit."), QColor(200, 200, 200));
}

void paintEmptyFrame(QPainter& p, const QRect& area) {
    p.fillRect(area, QColor::fromRgb(kEmptyFrameColor));
    centredText(p, area, QStringLiteral("slidehost\nNo presentation is open."), QColor(200, 200, 200));
}

} // namespace lx::slidehost
