#include "app/screen_fit.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace lx {

QSize fittedWindowSize(QSize layout, QSize room, int bar) {
    // A scroll bar takes room from the other direction, which may then need one too.
    bool vertical = layout.height() > room.height();
    const bool horizontal = layout.width() + (vertical ? bar : 0) > room.width();
    vertical = vertical || layout.height() + (horizontal ? bar : 0) > room.height();
    const QSize wanted(layout.width() + (vertical ? bar : 0), layout.height() + (horizontal ? bar : 0));
    // Never so small that nothing but the scroll bars is left.
    return wanted.boundedTo(room).expandedTo(QSize(4 * bar, 4 * bar)).boundedTo(wanted);
}

QPoint clampedFramePosition(QRect frame, QRect available) {
    // Right and bottom edges first, so that the title bar wins where the frame is too large.
    const int x = std::max(std::min(frame.left(), available.right() + 1 - frame.width()), available.left());
    const int y = std::max(std::min(frame.top(), available.bottom() + 1 - frame.height()), available.top());
    return {x, y};
}

namespace {

class ScreenFit : public QObject {
public:
    explicit ScreenFit(QMainWindow& window) : QObject(&window), w_(window) {
        w_.installEventFilter(this);
        framing_.setInterval(50);
        connect(&framing_, &QTimer::timeout, this, [this] {
            if (frameMargins() != margins_) fit(false);
            if (++framingTicks_ >= 60) framing_.stop();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
            if (!shown_) {
                shown_ = true;
                watchScreen();
                fit(true);
                // The window manager frames the window after it is shown, and may leave its place
                // alone meanwhile, so no event tells of the frame: look for it for a few seconds.
                framing_.start();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // The window manager framed the window: its frame is known only now.
            if (shown_ && frameMargins() != margins_) fit(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMargins frameMargins() const {
        const QRect frame = w_.frameGeometry(), inner = w_.geometry();
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    }

    static int barThickness(QScrollArea& area, QScreen& screen) {
        // At a fractional scale the window's pixels round down; one more keeps a bar from appearing
        // for a pixel's want.
        const qreal ratio = screen.devicePixelRatio();
        return area.verticalScrollBar()->sizeHint().width() + (ratio != std::floor(ratio) ? 1 : 0);
    }

    QScrollArea* scroller() const { return qobject_cast<QScrollArea*>(w_.centralWidget()); }

    void fit(bool centre) {
        QScreen* screen = w_.screen();
        QScrollArea* area = scroller();
        if (!screen || !area || !area->widget()) return;
        const QRect available = screen->availableGeometry();
        margins_ = frameMargins();
        const QSize size = fittedWindowSize(area->widget()->size(), available.size().shrunkBy(margins_),
                                            barThickness(*area, *screen));
        if (size != w_.size()) w_.setFixedSize(size);
        QRect frame(w_.frameGeometry().topLeft(), size.grownBy(margins_));
        if (centre) frame.moveCenter(available.center());
        const QPoint at = clampedFramePosition(frame, available);
        if (centre || at != w_.frameGeometry().topLeft()) w_.move(at);
    }

    void watchScreen() {
        if (QWindow* handle = w_.windowHandle())
            connect(handle, &QWindow::screenChanged, this, [this] {
                watchAvailableArea();
                fit(false);
            });
        watchAvailableArea();
    }

    void watchAvailableArea() {
        disconnect(available_);
        if (QScreen* screen = w_.screen())
            available_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] { fit(false); });
    }

    QMainWindow& w_;
    bool shown_ = false;
    QMargins margins_;
    QMetaObject::Connection available_;
    QTimer framing_;
    int framingTicks_ = 0;
};

} // namespace

void fitToScreen(QMainWindow& window) {
    new ScreenFit(window);
}

} // namespace lx
