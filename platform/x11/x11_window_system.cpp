#include "platform/x11/x11_window_system.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

struct Extents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

} // namespace

struct X11WindowSystem::Connection {
    xcb_connection_t* xcb = nullptr;
    int screenNumber = 0;
    xcb_window_t root = 0;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    // From the latest walk: whether a window manager runs, and the clients it manages (their outer
    // rectangles include its frame; they are moved by asking it).
    bool wmRunning = false;
    std::unordered_set<xcb_window_t> managed;

    ~Connection() {
        if (ewmhReady) xcb_ewmh_connection_wipe(&ewmh);
        if (xcb) xcb_disconnect(xcb);
    }

    // Errors of requests without replies arrive as events; nobody else reads this connection.
    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(xcb))
            std::free(e);
    }

    bool isManaged(xcb_window_t w) const { return wmRunning && managed.count(w); }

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

    // A maximised or full-screen window keeps the size its state gives it: the state goes first.
    void dropMaximised(xcb_window_t w) {
        xcb_ewmh_get_atoms_reply_t states{};
        xcb_generic_error_t* e = nullptr;
        if (!xcb_ewmh_get_wm_state_reply(&ewmh, xcb_ewmh_get_wm_state(&ewmh, w), &states, &e)) {
            std::free(e);
            return;
        }
        bool maximised = false, fullScreen = false;
        for (uint32_t i = 0; i < states.atoms_len; ++i) {
            const xcb_atom_t a = states.atoms[i];
            maximised =
                maximised || a == ewmh._NET_WM_STATE_MAXIMIZED_VERT || a == ewmh._NET_WM_STATE_MAXIMIZED_HORZ;
            fullScreen = fullScreen || a == ewmh._NET_WM_STATE_FULLSCREEN;
        }
        xcb_ewmh_get_atoms_reply_wipe(&states);
        if (maximised)
            xcb_ewmh_request_change_wm_state(
                &ewmh, screenNumber, w, XCB_EWMH_WM_STATE_REMOVE, ewmh._NET_WM_STATE_MAXIMIZED_VERT,
                ewmh._NET_WM_STATE_MAXIMIZED_HORZ, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
        if (fullScreen)
            xcb_ewmh_request_change_wm_state(&ewmh, screenNumber, w, XCB_EWMH_WM_STATE_REMOVE,
                                             ewmh._NET_WM_STATE_FULLSCREEN, XCB_NONE,
                                             XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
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
    c_.reset();
    auto c = std::make_unique<Connection>();
    c->xcb = xcb_connect(nullptr, &c->screenNumber);
    if (xcb_connection_has_error(c->xcb)) return nullptr;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c->xcb));
    for (int i = 0; i < c->screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) return nullptr;
    c->root = it.data->root;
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

    // One round trip for all classes.
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(candidates.size());
    for (xcb_window_t w : candidates)
        cookies.push_back(xcb_icccm_get_wm_class(c->xcb, w));
    std::vector<std::pair<WindowId, QString>> out;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        xcb_icccm_get_wm_class_reply_t cls{};
        xcb_generic_error_t* e = nullptr;
        if (xcb_icccm_get_wm_class_reply(c->xcb, cookies[i], &cls, &e)) {
            out.emplace_back(candidates[i], QString::fromLatin1(cls.class_name));
            xcb_icccm_get_wm_class_reply_wipe(&cls);
        }
        std::free(e);
    }
    return out;
}

OuterRect X11WindowSystem::outerRect(WindowId w) {
    Connection* c = connection();
    if (!c) return {};
    auto gc = xcb_get_geometry(c->xcb, w);
    auto tc = xcb_translate_coordinates(c->xcb, w, c->root, 0, 0);
    const Extents x = c->extents(w);
    xcb_generic_error_t* e1 = nullptr;
    xcb_generic_error_t* e2 = nullptr;
    Reply g(xcb_get_geometry_reply(c->xcb, gc, &e1), e1);
    Reply t(xcb_translate_coordinates_reply(c->xcb, tc, &e2), e2);
    if (!g || !t) return {};
    // The translated origin is inside the border.
    const int bw = g->border_width;
    return {t->dst_x - bw - x.left, t->dst_y - bw - x.top, t->dst_x + g->width + bw + x.right,
            t->dst_y + g->height + bw + x.bottom};
}

void X11WindowSystem::moveWindow(WindowId w, int left, int top, int width, int height) {
    Connection* c = connection();
    if (!c) return;
    xcb_generic_error_t* e = nullptr;
    Reply g(xcb_get_geometry_reply(c->xcb, xcb_get_geometry(c->xcb, w), &e), e);
    if (!g) return;
    const Extents x = c->extents(w);
    const int bw = g->border_width;
    // X has no empty windows: the client keeps at least one pixel.
    const auto clientW = uint32_t(std::max(1, width - x.left - x.right - 2 * bw));
    const auto clientH = uint32_t(std::max(1, height - x.top - x.bottom - 2 * bw));
    if (c->isManaged(w)) {
        c->dropMaximised(w);
        // Ask the window manager for the outer top-left and the client size. It may pull a window
        // that grew past a monitor's edge back inside; the position alone afterwards restores it.
        const auto all = xcb_ewmh_moveresize_window_opt_flags_t(
            XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y | XCB_EWMH_MOVERESIZE_WINDOW_WIDTH |
            XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT);
        const auto position = xcb_ewmh_moveresize_window_opt_flags_t(XCB_EWMH_MOVERESIZE_WINDOW_X |
                                                                     XCB_EWMH_MOVERESIZE_WINDOW_Y);
        xcb_ewmh_request_moveresize_window(&c->ewmh, c->screenNumber, w, XCB_GRAVITY_NORTH_WEST,
                                           XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, all, uint32_t(left),
                                           uint32_t(top), clientW, clientH);
        xcb_ewmh_request_moveresize_window(&c->ewmh, c->screenNumber, w, XCB_GRAVITY_NORTH_WEST,
                                           XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, position, uint32_t(left),
                                           uint32_t(top), 0, 0);
    } else {
        // An unmanaged top-level window: its position is its border's top-left on the root.
        const uint32_t values[] = {uint32_t(left), uint32_t(top), clientW, clientH};
        xcb_configure_window(c->xcb, w,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
    }
    xcb_flush(c->xcb);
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
    // The top-level ancestor is the frame under a reparenting window manager; it must be on screen.
    xcb_window_t top = w;
    for (;;) {
        xcb_generic_error_t* e = nullptr;
        Reply tree(xcb_query_tree_reply(c->xcb, xcb_query_tree(c->xcb, top), &e), e);
        if (!tree) return {};
        if (tree->parent == c->root || tree->parent == XCB_NONE) break;
        top = tree->parent;
    }
    {
        xcb_generic_error_t* e = nullptr;
        Reply attrs(xcb_get_window_attributes_reply(c->xcb, xcb_get_window_attributes(c->xcb, top), &e), e);
        if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE) return {};
    }
    const OuterRect r = outerRect(w);
    if (r.width() <= 0 || r.height() <= 0) return {};

    xcb_generic_error_t* e = nullptr;
    Reply rootGeometry(xcb_get_geometry_reply(c->xcb, xcb_get_geometry(c->xcb, c->root), &e), e);
    if (!rootGeometry) return {};
    const int x0 = std::max(r.left, 0), y0 = std::max(r.top, 0);
    const int x1 = std::min(r.right, int(rootGeometry->width)),
              y1 = std::min(r.bottom, int(rootGeometry->height));
    QImage picture(r.width(), r.height(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (x1 <= x0 || y1 <= y0) return picture;

    e = nullptr;
    Reply image(xcb_get_image_reply(c->xcb,
                                    xcb_get_image(c->xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, c->root, int16_t(x0),
                                                  int16_t(y0), uint16_t(x1 - x0), uint16_t(y1 - y0), ~0u),
                                    &e),
                e);
    if (!image || (image->depth != 24 && image->depth != 32) ||
        xcb_get_setup(c->xcb)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return {};
    const int w0 = x1 - x0, h0 = y1 - y0;
    const int length = xcb_get_image_data_length(image.r);
    if (length < w0 * h0 * 4) return {};
    // 24-bit servers here keep 32 bits per pixel, blue first, as Qt's RGB32 does in memory.
    const uint8_t* data = xcb_get_image_data(image.r);
    const int stride = length / h0;
    for (int y = 0; y < h0; ++y)
        std::memcpy(picture.scanLine(y0 - r.top + y) + 4 * (x0 - r.left), data + y * stride, size_t(w0) * 4);
    return picture;
}

} // namespace lx
