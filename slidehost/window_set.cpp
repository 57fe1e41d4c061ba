/*
 * Reconciles the windows with Application::presentations(). Each model change calls schedule
 * through onChanged, which queues one sync on the event loop, and further changes made before that
 * sync runs are merged into it. sync creates, updates and disposes frame windows and show windows
 * keyed by presentation id, plus the start window. All of them are held by QPointer, so a window
 * deleted elsewhere reads as empty and is rebuilt.
 */
#include "slidehost/window_set.h"

#include "slidehost/frame_window.h"
#include "slidehost/show_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <set>

namespace lx::slidehost {

namespace {
// Windows are removed later, never inside their own event handlers.
template <class W> void dispose(QPointer<W>& w) {
    // Hiding removes the window from the screen at once, deleteLater defers the deletion, and
    // clear makes later checks see no window.
    if (!w) return;
    w->hide();
    w->deleteLater();
    w.clear();
}
} // namespace

WindowSet::WindowSet(Application& app, int showMonitor) : app_(app), showMonitor_(showMonitor) {
    // The destructor resets this handler, so the model never calls into a destroyed set.
    app_.onChanged = [this] { schedule(); };
    // The first sync is queued, so the start window appears once the event loop runs.
    schedule();
}

WindowSet::~WindowSet() {
    app_.onChanged = nullptr;
    // data() is null for windows that are already gone, and deleting null does nothing.
    for (auto& [id, w] : shows_)
        delete w.data();
    for (auto& [id, w] : frames_)
        delete w.data();
    delete empty_.data();
}

void WindowSet::schedule() {
    // A burst of changes within one event, for example three, produces a single sync.
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before sync, so a change made during sync queues another sync.
            pending_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

void WindowSet::sync() {
    const auto views = app_.presentations();
    std::set<int> open, showing;
    for (const auto& v : views) {
        open.insert(v.id);
        // operator[] inserts an empty QPointer for a new id, so fresh covers both a new
        // presentation and a frame that was deleted.
        auto& frame = frames_[v.id];
        const bool fresh = !frame;
        if (fresh) frame = new FrameWindow(app_, v.id);
        frame->setView(v);
        if (fresh) frame->show();

        // Only a running show whose runType is neither 2 nor 4 gets its own show window; other
        // shows keep only their frame.
        const bool fullScreen = v.showRunning && v.runType != 4 && v.runType != 2;
        if (!fullScreen) continue;
        showing.insert(v.id);
        auto& show = shows_[v.id];
        // A different showRun means a new run of the show, so the old window is replaced by one
        // that is placed and activated afresh.
        if (show && show->run() != v.showRun) dispose(show);
        if (!show) {
            const auto screens = QGuiApplication::screens();
            // For example, showMonitor 2 with three screens picks screens[1], 0 or 5 picks the
            // last screen, and no screens gives null.
            QScreen* screen = screens.isEmpty() ? nullptr
                              : showMonitor_ >= 1 && showMonitor_ <= screens.size()
                                  ? screens[showMonitor_ - 1]
                                  : screens.last();
            show = new ShowWindow(app_, v.id, screen);
            show->setView(v);
            show->showFullScreen();
            show->raise();
            show->activateWindow();
        } else {
            show->setView(v);
        }
    }
    // Show windows whose show stopped or whose presentation closed are disposed and erased; the
    // same is then done for frames.
    for (auto it = shows_.begin(); it != shows_.end();)
        if (!showing.count(it->first)) {
            dispose(it->second);
            it = shows_.erase(it);
        } else
            ++it;
    for (auto it = frames_.begin(); it != frames_.end();)
        if (!open.count(it->first)) {
            dispose(it->second);
            it = frames_.erase(it);
        } else
            ++it;

    // With nothing open the start window shows, also when no client asked for a visible program: the
    // program can always be seen and ended.
    if (views.empty() && !app_.hasQuit()) {
        if (!empty_) {
            // The start window is a FrameWindow with id 0.
            empty_ = new FrameWindow(app_, 0);
            empty_->show();
        }
    } else {
        // When the start window is already gone, dispose does nothing.
        dispose(empty_);
    }
}

} // namespace lx::slidehost
