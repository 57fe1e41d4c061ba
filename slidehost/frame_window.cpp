#include "slidehost/frame_window.h"

#include "slidehost/show_window.h"
#include "slidehost/slide_colors.h"
#include "slidehost/slide_painter.h"
#include "slidehost/start_panel.h"
#include "slidehost/x11_wm_class.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace lx::slidehost {

FrameWindow::FrameWindow(Application& app, int id) : app_(app), id_(id) {
    // No layout and no size constraints: the window carries no size hints, so others can give it
    // any outer size exactly.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("slidehost"));
    if (id_ == 0) {
        // With nothing open: a small start window with a way to open files and to quit.
        start_ = new StartPanel(app_, this);
        resize(560, 340);
    } else {
        resize(960, 600);
    }
    setWindowClass(*this, QStringLiteral("PPTFrameClass"));
}

bool FrameWindow::hostsShow() const {
    return view_.showRunning && (view_.runType == 4 || view_.runType == 2);
}

void FrameWindow::setView(const PresentationView& v) {
    view_ = v;
    setWindowTitle(v.name + QStringLiteral(" - slidehost"));
    update();
}

void FrameWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (id_ == 0)
        paintEmptyFrame(p, rect());
    else if (hostsShow())
        paintShow(p, rect(), view_);
    else if (view_.slides > 0) {
        p.fillRect(rect(), QColor::fromRgb(kNormalViewColor));
        paintSlide(p, rect().adjusted(width() / 10, height() / 10, -width() / 10, -height() / 10), view_, 1,
                   0);
    } else
        paintEmptyFrame(p, rect());
}

void FrameWindow::resizeEvent(QResizeEvent*) {
    if (!start_) return;
    const QSize s = start_->sizeHint();
    start_->setGeometry((width() - s.width()) / 2, height() - s.height() - height() / 8, s.width(),
                        s.height());
}

void FrameWindow::keyPressEvent(QKeyEvent* e) {
    if (id_ != 0 && hostsShow() && showKey(app_, id_, e)) return;
    if (id_ != 0 && e->key() == Qt::Key_F5) {
        try {
            app_.runShow(id_);
        } catch (const AutomationError&) {
        }
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrameWindow::mousePressEvent(QMouseEvent* e) {
    if (id_ == 0 || !hostsShow()) return;
    try {
        if (e->button() == Qt::LeftButton) app_.next(id_);
        if (e->button() == Qt::RightButton) app_.previous(id_);
    } catch (const AutomationError&) {
    }
}

void FrameWindow::closeEvent(QCloseEvent* e) {
    // The model decides which windows exist: closing a presentation's window closes it, closing the
    // empty main window ends the program as closing PowerPoint does.
    e->ignore();
    if (id_ == 0) {
        app_.quit();
        return;
    }
    try {
        app_.close(id_);
    } catch (const AutomationError&) {
    }
}

void FrameWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && id_ != 0) app_.activate(id_);
    QWidget::changeEvent(e);
}

} // namespace lx::slidehost
