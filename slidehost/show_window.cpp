/*
 * Runs one presentation's full-screen show window. Keys and mouse clicks become next, previous or
 * exit requests to the Application for this window's presentation id, and painting draws whatever
 * PresentationView was last given to setView. The window never moves the show itself: it asks the
 * model, and the resulting view comes back later through setView. AutomationError from the model
 * is swallowed, so input for a presentation that has gone away is ignored.
 */
#include "slidehost/show_window.h"

#include "slidehost/slide_painter.h"
#include "slidehost/x11_wm_class.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace lx::slidehost {

bool showKey(Application& app, int id, QKeyEvent* e) {
    try {
        switch (e->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Space:
        case Qt::Key_PageDown:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_N:
            app.next(id);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_Backspace:
        case Qt::Key_P:
            app.previous(id);
            return true;
        case Qt::Key_Escape:
            app.exitShow(id);
            return true;
        default:
            return false;
        }
    } catch (const AutomationError&) {
        // An AutomationError still counts as handled, so the key does not fall through to
        // QWidget's default handling.
        return true; // the presentation went meanwhile
    }
}

void paintShow(QPainter& p, const QRect& area, const PresentationView& v) {
    // atEnd replaces the slide with the black end screen; otherwise the current slide is drawn
    // with buildsDone as the builds shown so far.
    if (v.atEnd)
        paintEndScreen(p, area);
    else
        paintSlide(p, area, v, v.slide, v.buildsDone);
}

ShowWindow::ShowWindow(Application& app, int id, QScreen* screen) : app_(app), id_(id) {
    // The opaque-paint attribute relies on paintShow covering every pixel, which both painters do
    // with a fillRect over the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setWindowClass(*this, QStringLiteral("screenClass")); // creates the native window, before it is mapped
    // With a null screen the window system chooses where the window goes.
    if (screen) {
        windowHandle()->setScreen(screen);
        setGeometry(screen->geometry());
    }
}

void ShowWindow::setView(const PresentationView& v) {
    view_ = v;
    setWindowTitle(QStringLiteral("Slide Show - %1").arg(v.name));
    update();
}

void ShowWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintShow(p, rect(), view_);
}

void ShowWindow::keyPressEvent(QKeyEvent* e) {
    if (!showKey(app_, id_, e)) QWidget::keyPressEvent(e);
}

void ShowWindow::mousePressEvent(QMouseEvent* e) {
    try {
        if (e->button() == Qt::LeftButton) app_.next(id_);
        if (e->button() == Qt::RightButton) app_.previous(id_);
    } catch (const AutomationError&) {
    }
}

void ShowWindow::changeEvent(QEvent* e) {
    // Only gaining activation is reported to the model; losing it is passed on unchanged.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) app_.activate(id_);
    QWidget::changeEvent(e);
}

} // namespace lx::slidehost
