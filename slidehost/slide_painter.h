#pragma once
// Paints what a presentation window or a show window shows.
#include "slidehost/model/application.h"

#include <QPainter>
#include <QRect>

namespace lx::slidehost {

// One slide: its background colour over `area`, the presentation's name and the slide number in
// the middle, and the builds shown so far when the slide has any.
void paintSlide(QPainter& p, const QRect& area, const PresentationView& v, int slide, int buildsShown);
// The black screen after the last slide.
void paintEndScreen(QPainter& p, const QRect& area);
// A frame window without presentations.
void paintEmptyFrame(QPainter& p, const QRect& area);

} // namespace lx::slidehost
