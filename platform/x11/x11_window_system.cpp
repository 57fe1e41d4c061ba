#include "platform/x11/x11_window_system.h"

#include "platform/x11/wm_class.h"
#include "platform/x11/x11_pixels.h"

#include <QSocketNotifier>
#include <QTimer>
#include <xcb/composite.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <unordered_set>

namespace lx {

namespace {

// A reply owned until the end of the scope; errors are freed and turn into no reply.
template <class T> struct Reply {
    T* r = nullptr;
    // By reference: the error is read only after the reply call has filled it in.
    Reply(T* reply, xcb_generic_error_t*& e) : r(reply) { std::free(e); }
    ~Reply() { std::free(r); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return r; }
    explicit operator bool() const { return r != nullptr; }
};

// Enough for any real class: 1 KiB of text.
constexpr uint32_t kMaxClassWords = 256;

struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

// The states in which a window manager holds a window at a size of its own, whatever is asked.
struct SizeStates {
    bool maximisedVert = false, maximisedHorz = false, fullScreen = false;
    bool any() const { return maximisedVert || maximisedHorz || fullScreen; }
};

// Bounds the wait for the window manager to drop those states, so a manager that keeps them costs
// one short pause per pass, not a frozen window.
constexpr std::chrono::milliseconds StateChangeWait{250};

// A window that was asked to leave those states is followed this long: when the window manager gives
// it its ordinary borders or place only after it was placed, it is placed again (at most this often).
// Nothing waits for that: it runs on the event loop as the window manager's events arrive.
constexpr std::chrono::milliseconds FollowFor{3000};
constexpr int FollowPasses = 8;

// A window whose picture was not asked for this long is given back to plain drawing on the screen.
constexpr std::chrono::milliseconds RedirectIdle{1000};

} // namespace

struct X11WindowSystem::Connection {
    xcb_connection_t* xcb = nullptr;
    int screenNumber = 0;
    xcb_window_t root = 0;
    const xcb_screen_t* screen = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    // From the latest walk: whether a window manager runs, and the clients it manages (their outer
    // rectangles include its frame; they are moved by asking it).
    bool wmRunning = false;
    std::unordered_set<xcb_window_t> managed;
    // Top-level windows this connection keeps redirected off-screen, to read their own pixels.
    std::unordered_set<xcb_window_t> redirected;
    int compositeReady = -1; // unknown until first asked

    ~Connection() {
        if (xcb && !redirected.empty()) unredirectAll();
        if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
        if (xcb) xcb_disconnect(xcb);
    }

    // Windows whose frame borders, state or geometry changed, from the events of the windows followed.
    std::unordered_set<xcb_window_t> changed;

    // Reads every event that arrived. Errors of requests without replies arrive as events too; nobody
    // else reads this connection.
    bool drain() {
        bool any = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(xcb)) {
            any = true;
            switch (e->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                if (p->atom == ewmh._NET_FRAME_EXTENTS || p->atom == ewmh._NET_WM_STATE)
                    changed.insert(p->window);
                break;
            }
            case XCB_CONFIGURE_NOTIFY:
                changed.insert(reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window);
                break;
            default:
                break;
            }
            std::free(e);
        }
        return any;
    }

    // Events of `w` that tell of its frame, state and size, or none.
    void watch(xcb_window_t w, bool on) {
        const uint32_t mask = on ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY : 0;
        xcb_change_window_attributes(xcb, w, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(xcb);
    }

    bool isManaged(xcb_window_t w) const { return wmRunning && managed.count(w); }

    // The window's top-level ancestor: the frame under a reparenting window manager; 0 when gone.
    xcb_window_t topLevel(xcb_window_t w) {
        for (;;) {
            xcb_generic_error_t* e = nullptr;
            Reply tree(xcb_query_tree_reply(xcb, xcb_query_tree(xcb, w), &e), e);
            if (!tree) return 0;
            if (tree->parent == root || tree->parent == XCB_NONE) return w;
            w = tree->parent;
        }
    }

    // Naming a window's pixmap needs Composite 0.2.
    bool hasComposite() {
        if (compositeReady < 0) {
            const xcb_query_extension_reply_t* ext = xcb_get_extension_data(xcb, &xcb_composite_id);
            compositeReady = 0;
            if (ext && ext->present) {
                xcb_generic_error_t* e = nullptr;
                Reply v(xcb_composite_query_version_reply(xcb, xcb_composite_query_version(xcb, 0, 4), &e),
                        e);
                compositeReady = v && (v->major_version > 0 || v->minor_version >= 2);
            }
        }
        return compositeReady == 1;
    }

    // The pixels of top-level window `top` itself, covered parts included, cut to `r` (screen
    // coordinates); null when they cannot be had. The window is redirected: the server keeps its
    // pixels off-screen and still shows it as before. With a compositing manager the window is
    // redirected already, and ours is one more automatic redirection that changes nothing on screen.
    QImage ownPixels(xcb_window_t top, const OuterRect& r) {
        if (!hasComposite()) return {};
        if (!redirected.count(top)) {
            xcb_generic_error_t* e = xcb_request_check(
                xcb, xcb_composite_redirect_window_checked(xcb, top, XCB_COMPOSITE_REDIRECT_AUTOMATIC));
            if (e) {
                std::free(e);
                return {};
            }
            // The server asks the program to paint what was covered; until it has, those parts of
            // the first picture are still what covered them, as a picture of the screen would be.
            redirected.insert(top);
        }
        xcb_generic_error_t* e1 = nullptr;
        xcb_generic_error_t* e2 = nullptr;
        xcb_generic_error_t* e3 = nullptr;
        auto gc = xcb_get_geometry(xcb, top);
        auto tc = xcb_translate_coordinates(xcb, top, root, 0, 0);
        auto ac = xcb_get_window_attributes(xcb, top);
        Reply g(xcb_get_geometry_reply(xcb, gc, &e1), e1);
        Reply t(xcb_translate_coordinates_reply(xcb, tc, &e2), e2);
        Reply a(xcb_get_window_attributes_reply(xcb, ac, &e3), e3);
        if (!g || !t || !a) return {};
        // The pixmap holds the window with its border, its origin at the border's top-left.
        const int bw = g->border_width;
        const QRect pixmapRect(t->dst_x - bw, t->dst_y - bw, g->width + 2 * bw, g->height + 2 * bw);
        const QRect wanted(r.left, r.top, r.width(), r.height());
        const QRect area = wanted.intersected(pixmapRect);
        if (area.isEmpty()) return {};

        const xcb_pixmap_t pixmap = xcb_generate_id(xcb);
        if (xcb_generic_error_t* e =
                xcb_request_check(xcb, xcb_composite_name_window_pixmap_checked(xcb, top, pixmap))) {
            std::free(e);
            return {};
        }
        QImage part;
        try {
            part = x11::getImage(xcb, pixmap, area.translated(-pixmapRect.topLeft()), g->depth, a->colormap);
        } catch (const std::exception&) {
        }
        xcb_free_pixmap(xcb, pixmap);
        xcb_flush(xcb);
        if (part.isNull()) return {};
        return x11::placed(part, area.topLeft() - wanted.topLeft(), wanted.size());
    }

    // What the screen shows over `r`, black beyond the screen's edges.
    QImage screenPixels(const OuterRect& r) {
        xcb_generic_error_t* e = nullptr;
        Reply g(xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, root), &e), e);
        if (!g) return {};
        const QRect wanted(r.left, r.top, r.width(), r.height());
        const QRect area = wanted.intersected(QRect(0, 0, g->width, g->height));
        if (area.isEmpty()) {
            QImage black(wanted.size(), x11::pixelLayout(xcb, screen->root_depth).format);
            black.fill(Qt::black);
            return black;
        }
        return x11::placed(x11::getImage(xcb, root, area, screen->root_depth, screen->default_colormap),
                           area.topLeft() - wanted.topLeft(), wanted.size());
    }

    // Gives every window back to plain drawing on the screen.
    void unredirectAll() {
        for (xcb_window_t w : redirected)
            xcb_composite_unredirect_window(xcb, w, XCB_COMPOSITE_REDIRECT_AUTOMATIC); // gone: ignored
        redirected.clear();
        xcb_flush(xcb);
    }

    // Waits until an event arrives or the deadline passes; false at the deadline.
    bool awaitEvent(std::chrono::steady_clock::time_point deadline) {
        for (;;) {
            if (drain()) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(xcb)) return false;
            pollfd p{xcb_get_file_descriptor(xcb), POLLIN, 0};
            ::poll(&p, 1, int(left.count()));
        }
    }

    SizeStates sizeStates(xcb_window_t w) {
        SizeStates s;
        xcb_ewmh_get_atoms_reply_t state{};
        xcb_generic_error_t* e = nullptr;
        if (xcb_ewmh_get_wm_state_reply(&ewmh, xcb_ewmh_get_wm_state(&ewmh, w), &state, &e)) {
            for (uint32_t i = 0; i < state.atoms_len; ++i) {
                const xcb_atom_t a = state.atoms[i];
                s.maximisedVert = s.maximisedVert || a == ewmh._NET_WM_STATE_MAXIMIZED_VERT;
                s.maximisedHorz = s.maximisedHorz || a == ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
                s.fullScreen = s.fullScreen || a == ewmh._NET_WM_STATE_FULLSCREEN;
            }
            xcb_ewmh_get_atoms_reply_wipe(&state);
        }
        std::free(e);
        return s;
    }

    OuterRect outerRect(xcb_window_t w) {
        auto gc = xcb_get_geometry(xcb, w);
        auto tc = xcb_translate_coordinates(xcb, w, root, 0, 0);
        const Extents x = extents(w);
        xcb_generic_error_t* e1 = nullptr;
        xcb_generic_error_t* e2 = nullptr;
        Reply g(xcb_get_geometry_reply(xcb, gc, &e1), e1);
        Reply t(xcb_translate_coordinates_reply(xcb, tc, &e2), e2);
        if (!g || !t) return {};
        // The translated origin is inside the border.
        const int bw = g->border_width;
        return {t->dst_x - bw - x.left, t->dst_y - bw - x.top, t->dst_x + g->width + bw + x.right,
                t->dst_y + g->height + bw + x.bottom};
    }

    // A maximised or full-screen window ignores requests for another size: asks the window manager to
    // make it an ordinary window (minimised stays minimised). The frame's borders may change once the
    // window manager has done it.
    void dropSizeStates(xcb_window_t w, const SizeStates& s) {
        if (s.fullScreen)
            xcb_ewmh_request_change_wm_state(&ewmh, screenNumber, w, XCB_EWMH_WM_STATE_REMOVE,
                                             ewmh._NET_WM_STATE_FULLSCREEN, XCB_NONE,
                                             XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        if (s.maximisedVert || s.maximisedHorz)
            xcb_ewmh_request_change_wm_state(
                &ewmh, screenNumber, w, XCB_EWMH_WM_STATE_REMOVE, ewmh._NET_WM_STATE_MAXIMIZED_VERT,
                ewmh._NET_WM_STATE_MAXIMIZED_HORZ, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    }

    // Asks for `target` as the window's outer rectangle, with the frame borders it has now.
    void place(xcb_window_t w, const OuterRect& target) {
        xcb_generic_error_t* e = nullptr;
        Reply g(xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, w), &e), e);
        if (!g) return;
        const Extents x = extents(w);
        const int bw = g->border_width;
        // X has no empty windows: the client keeps at least one pixel.
        const auto clientW = uint32_t(std::max(1, target.width() - x.left - x.right - 2 * bw));
        const auto clientH = uint32_t(std::max(1, target.height() - x.top - x.bottom - 2 * bw));
        const auto left = uint32_t(target.left), top = uint32_t(target.top);
        if (isManaged(w)) {
            // Ask the window manager for the outer top-left and the client size. It may pull a window
            // that grew past a monitor's edge back inside; the position alone afterwards restores it.
            const auto all = xcb_ewmh_moveresize_window_opt_flags_t(
                XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y |
                XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
            const auto position = xcb_ewmh_moveresize_window_opt_flags_t(XCB_EWMH_MOVERESIZE_WINDOW_X |
                                                                         XCB_EWMH_MOVERESIZE_WINDOW_Y);
            xcb_ewmh_request_moveresize_window(&ewmh, screenNumber, w, XCB_GRAVITY_NORTH_WEST,
                                               XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, all, left, top, clientW,
                                               clientH);
            xcb_ewmh_request_moveresize_window(&ewmh, screenNumber, w, XCB_GRAVITY_NORTH_WEST,
                                               XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, position, left, top, 0, 0);
        } else {
            // An unmanaged top-level window: its position is its border's top-left on the root.
            const uint32_t values[] = {left, top, clientW, clientH};
            xcb_configure_window(xcb, w,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 values);
        }
        xcb_flush(xcb);
    }

    bool detectWindowManager() {
        xcb_window_t check = 0, self = 0;
        auto c1 = xcb_ewmh_get_supporting_wm_check(&ewmh, root);
        xcb_generic_error_t* e = nullptr;
        if (!xcb_ewmh_get_supporting_wm_check_reply(&ewmh, c1, &check, &e) || !check) {
            std::free(e);
            return false;
        }
        // A stale property of a window manager that has gone points to a window that no longer
        // says so itself.
        auto c2 = xcb_ewmh_get_supporting_wm_check(&ewmh, check);
        e = nullptr;
        const bool ok = xcb_ewmh_get_supporting_wm_check_reply(&ewmh, c2, &self, &e) && self == check;
        std::free(e);
        return ok;
    }

    std::vector<xcb_window_t> rootChildrenTopFirst() {
        xcb_generic_error_t* e = nullptr;
        Reply tree(xcb_query_tree_reply(xcb, xcb_query_tree(xcb, root), &e), e);
        if (!tree) return {};
        const xcb_window_t* kids = xcb_query_tree_children(tree.r);
        std::vector<xcb_window_t> out(kids, kids + xcb_query_tree_children_length(tree.r));
        std::reverse(out.begin(), out.end());
        return out;
    }

    Extents extents(xcb_window_t w) {
        Extents x;
        if (!isManaged(w)) return x;
        xcb_ewmh_get_extents_reply_t r{};
        xcb_generic_error_t* e = nullptr;
        if (xcb_ewmh_get_frame_extents_reply(&ewmh, xcb_ewmh_get_frame_extents(&ewmh, w), &r, &e))
            x = {int(r.left), int(r.right), int(r.top), int(r.bottom)};
        std::free(e);
        return x;
    }
};

X11WindowSystem::X11WindowSystem() = default;
X11WindowSystem::~X11WindowSystem() = default;

X11WindowSystem::Connection* X11WindowSystem::connection() {
    if (c_ && !xcb_connection_has_error(c_->xcb)) {
        c_->drain();
        return c_.get();
    }
    events_.reset(); // the notifier reads the old connection's socket
    followed_.clear();
    c_.reset();
    auto c = std::make_unique<Connection>();
    c->xcb = xcb_connect(nullptr, &c->screenNumber);
    if (xcb_connection_has_error(c->xcb)) return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c->xcb));
    for (int i = 0; i < c->screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) return nullptr;
    c->root = it.data->root;
    c->screen = it.data;
    xcb_generic_error_t* e = nullptr;
    c->ewmhReady = xcb_ewmh_init_atoms_replies(&c->ewmh, xcb_ewmh_init_atoms(c->xcb, &c->ewmh), &e);
    std::free(e);
    if (!c->ewmhReady) return nullptr;
    c_ = std::move(c);
    return c_.get();
}

std::vector<std::pair<WindowId, QString>> X11WindowSystem::classedWindows() {
    Connection* c = connection();
    if (!c) return {};

    // Candidates from the top of the stacking order down. A window manager keeps the order of the
    // clients it manages; windows it does not manage (never shown, or hidden and so given back to
    // the root) are the root's own children that carry a class.
    std::vector<xcb_window_t> candidates;
    c->managed.clear();
    c->wmRunning = c->detectWindowManager();
    if (c->wmRunning) {
        xcb_ewmh_get_windows_reply_t list{};
        xcb_generic_error_t* e = nullptr;
        if (xcb_ewmh_get_client_list_stacking_reply(
                &c->ewmh, xcb_ewmh_get_client_list_stacking(&c->ewmh, c->screenNumber), &list, &e)) {
            for (uint32_t i = list.windows_len; i-- > 0;)
                candidates.push_back(list.windows[i]);
            xcb_ewmh_get_windows_reply_wipe(&list);
        }
        std::free(e);
        c->managed.insert(candidates.begin(), candidates.end());
    }
    for (xcb_window_t w : c->rootChildrenTopFirst())
        if (!c->managed.count(w)) candidates.push_back(w);

    // One round trip for all classes. The value is taken with the length the server gives: a
    // client may store an empty class, one string, or strings without their final NUL.
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(candidates.size());
    for (xcb_window_t w : candidates)
        cookies.push_back(
            xcb_get_property(c->xcb, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, kMaxClassWords));
    std::vector<std::pair<WindowId, QString>> out;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        xcb_generic_error_t* e = nullptr;
        Reply prop(xcb_get_property_reply(c->xcb, cookies[i], &e), e);
        if (!prop || prop->format != 8) continue;
        const QString cls = wmClassName(static_cast<const char*>(xcb_get_property_value(prop.r)),
                                        xcb_get_property_value_length(prop.r));
        if (!cls.isEmpty()) out.emplace_back(candidates[i], cls);
    }
    return out;
}

OuterRect X11WindowSystem::outerRect(WindowId w) {
    Connection* c = connection();
    return c ? c->outerRect(w) : OuterRect{};
}

void X11WindowSystem::moveWindow(WindowId w, int left, int top, int width, int height) {
    Connection* c = connection();
    if (!c) return;
    const OuterRect target{left, top, left + width, top + height};
    if (c->isManaged(w)) {
        if (const SizeStates s = c->sizeStates(w); s.any()) {
            c->watch(w, true); // before the request, so no change of the frame is missed
            const xcb_window_t frame = c->topLevel(w);
            if (frame && frame != w) c->watch(frame, true); // its moves reach the client as no event
            c->dropSizeStates(w, s);
            const auto deadline = std::chrono::steady_clock::now() + StateChangeWait;
            while (c->sizeStates(w).any() && c->awaitEvent(deadline)) {
            }
            follow(w, target, frame ? frame : w);
        }
    }
    for (Followed& f : followed_)
        if (f.w == w) f.target = target; // a newer size wins
    c->place(w, target);
}

void X11WindowSystem::follow(WindowId w, const OuterRect& target, WindowId frame) {
    const auto until = std::chrono::steady_clock::now() + FollowFor;
    auto it = std::find_if(followed_.begin(), followed_.end(), [w](const Followed& f) { return f.w == w; });
    if (it == followed_.end()) it = followed_.insert(followed_.end(), Followed{});
    *it = Followed{w, target, until, 0, frame};
    if (!events_) {
        events_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_->xcb), QSocketNotifier::Read);
        QObject::connect(events_.get(), &QSocketNotifier::activated, [this] { followUp(); });
        followEnd_ = std::make_unique<QTimer>();
        followEnd_->setSingleShot(true);
        QObject::connect(followEnd_.get(), &QTimer::timeout, [this] { followUp(); });
    }
    events_->setEnabled(true);
    followEnd_->start(FollowFor + std::chrono::milliseconds(10));
}

void X11WindowSystem::followUp() {
    if (!c_ || xcb_connection_has_error(c_->xcb)) {
        followed_.clear();
        return;
    }
    Connection* c = c_.get();
    c->drain();
    std::unordered_set<xcb_window_t> changed;
    changed.swap(c->changed);
    const auto now = std::chrono::steady_clock::now();
    for (auto it = followed_.begin(); it != followed_.end();) {
        bool done = now >= it->until || it->passes >= FollowPasses;
        // The window manager may give the ordinary window its borders and its restored place only
        // after it was placed: placed again, with the borders it has then.
        if (!done && (changed.count(it->w) || changed.count(it->frame)) && !c->sizeStates(it->w).any()) {
            if (c->outerRect(it->w) == it->target) {
                done = true;
            } else {
                c->place(it->w, it->target);
                ++it->passes;
            }
        }
        if (done) {
            c->watch(it->w, false);
            if (it->frame != it->w) c->watch(it->frame, false);
            it = followed_.erase(it);
        } else {
            ++it;
        }
    }
    // Replies read meanwhile may have queued events that the socket no longer announces.
    c->drain();
    // With no window followed, the connection's socket wakes nobody (its replies are read in place).
    if (events_) events_->setEnabled(!followed_.empty());
    if (!followed_.empty() && !c->changed.empty())
        QTimer::singleShot(0, events_.get(), [this] { followUp(); });
}

QString X11WindowSystem::windowText(WindowId w, int maxChars) {
    Connection* c = connection();
    if (!c) return {};
    QString text;
    xcb_ewmh_get_utf8_strings_reply_t utf8{};
    xcb_generic_error_t* e = nullptr;
    if (xcb_ewmh_get_wm_name_reply(&c->ewmh, xcb_ewmh_get_wm_name(&c->ewmh, w), &utf8, &e)) {
        text = QString::fromUtf8(utf8.strings, int(utf8.strings_len));
        xcb_ewmh_get_utf8_strings_reply_wipe(&utf8);
    } else {
        std::free(e);
        e = nullptr;
        xcb_icccm_get_text_property_reply_t name{};
        if (xcb_icccm_get_wm_name_reply(c->xcb, xcb_icccm_get_wm_name(c->xcb, w), &name, &e)) {
            text = name.encoding == c->ewmh.UTF8_STRING ? QString::fromUtf8(name.name, int(name.name_len))
                                                        : QString::fromLatin1(name.name, int(name.name_len));
            xcb_icccm_get_text_property_reply_wipe(&name);
        }
    }
    std::free(e);
    // A title ends at its first NUL, as a C string would.
    const int nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    return text.left(std::max(0, maxChars));
}

QImage X11WindowSystem::grabWindow(WindowId w) {
    Connection* c = connection();
    if (!c) return {};
    const xcb_window_t top = c->topLevel(w);
    if (!top) return {};
    {
        xcb_generic_error_t* e = nullptr;
        Reply attrs(xcb_get_window_attributes_reply(c->xcb, xcb_get_window_attributes(c->xcb, top), &e), e);
        if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) return {};
    }
    const OuterRect r = outerRect(w);
    if (r.width() <= 0 || r.height() <= 0) return {};
    try {
        QImage own = c->ownPixels(top, r);
        if (!c->redirected.empty()) endRedirectsWhenIdle();
        return own.isNull() ? c->screenPixels(r) : own;
    } catch (const std::exception&) {
        return {};
    }
}

void X11WindowSystem::endRedirectsWhenIdle() {
    if (!idle_) {
        idle_ = std::make_unique<QTimer>();
        idle_->setSingleShot(true);
        idle_->setInterval(RedirectIdle);
        QObject::connect(idle_.get(), &QTimer::timeout, [this] {
            if (c_) c_->unredirectAll();
        });
    }
    idle_->start();
}

} // namespace lx
