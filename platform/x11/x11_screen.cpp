/*
 * Captures the root window of the default display through a connection opened on first use.
 * Impl::connect finds the screen and checks for MIT-SHM. capture then reads pixels into a pooled
 * shared memory segment and hands that memory out inside the QImage, or falls back to plain
 * GetImage. The screen and every held picture share the Pool, so a picture released after the
 * screen is destroyed still detaches and frees its segment.
 */
#include "platform/x11/x11_screen.h"

#include "platform/x11/x11_pixels.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace lx {

namespace {

// Frees an xcb reply with std::free at the end of the scope; a null reply is allowed.
template <class T> struct Freed {
    T* p;
    explicit Freed(T* v) : p(v) {}
    ~Freed() { std::free(p); }
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

struct Segment {
    xcb_shm_seg_t seg = 0;
    void* addr = nullptr;
    size_t size = 0;
    // Set while a picture, or a capture still in progress, uses the segment.
    bool busy = false;
};

// Shared memory segments handed out with pictures; a picture gives its segment back when released,
// also after the screen itself is gone.
struct Pool {
    // Guards segs, every busy flag and conn between the screen and the pictures that give segments
    // back.
    std::mutex m;
    xcb_connection_t* conn = nullptr; // null once the screen is gone
    std::vector<Segment*> segs;

    // Detaches on the server only while the connection is open, then unmaps the memory here and
    // deletes the record.
    void free(Segment* s) {
        if (conn) xcb_shm_detach(conn, s->seg);
        shmdt(s->addr);
        delete s;
    }
};

// The cleanup argument of one picture: its shared_ptr keeps the pool alive as long as the picture.
struct Lease {
    std::shared_ptr<Pool> pool;
    Segment* seg;
};

// After the screen is gone, the segment is also removed and freed here, since no capture will
// reuse it.
void giveBack(void* info) {
    auto* lease = static_cast<Lease*>(info);
    {
        std::lock_guard lock(lease->pool->m);
        lease->seg->busy = false;
        if (!lease->pool->conn) {
            std::erase(lease->pool->segs, lease->seg);
            lease->pool->free(lease->seg);
        }
    }
    // Deleted outside the lock, because the lease may hold the last reference to the pool and so
    // to its mutex.
    delete lease;
}

} // namespace

struct X11Screen::Impl {
    xcb_connection_t* conn = nullptr;
    xcb_screen_t* screen = nullptr;
    bool shm = false;
    std::shared_ptr<Pool> pool = std::make_shared<Pool>();

    bool connect() {
        // Connects only once; later calls only report whether a screen was found.
        if (conn) return screen != nullptr;
        int n = 0;
        conn = xcb_connect(nullptr, &n);
        if (xcb_connection_has_error(conn)) return false;
        auto it = xcb_setup_roots_iterator(xcb_get_setup(conn));
        // n is the screen number taken from DISPLAY, and the roots are walked that far.
        for (; it.rem && n > 0; --n)
            xcb_screen_next(&it);
        screen = it.rem ? it.data : nullptr;
        Freed<xcb_shm_query_version_reply_t> v(
            xcb_shm_query_version_reply(conn, xcb_shm_query_version(conn), nullptr));
        // Any version reply means the server offers MIT-SHM.
        shm = bool(v);
        pool->conn = conn;
        return screen != nullptr;
    }

    // A free segment of at least `size` bytes, or a new one; null when shared memory is refused.
    Segment* lease(size_t size) {
        std::lock_guard lock(pool->m);
        // First fit: any idle segment that is big enough is reused as it is.
        for (Segment* s : pool->segs)
            if (!s->busy && s->size >= size) {
                s->busy = true;
                return s;
            }
        for (auto it = pool->segs.begin(); it != pool->segs.end();) // too small ones make room
            if (!(*it)->busy) {
                pool->free(*it);
                it = pool->segs.erase(it);
            } else {
                ++it;
            }
        const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0) return nullptr;
        void* addr = shmat(id, nullptr, 0);
        auto* s = new Segment;
        s->seg = xcb_generate_id(conn);
        xcb_generic_error_t* err =
            xcb_request_check(conn, xcb_shm_attach_checked(conn, s->seg, uint32_t(id), 0));
        // Marked for removal at once, so the segment disappears when both this process and the
        // server have detached.
        shmctl(id, IPC_RMID, nullptr); // gone once both sides detach
        if (addr == reinterpret_cast<void*>(-1) || err) {
            std::free(err);
            if (addr != reinterpret_cast<void*>(-1)) shmdt(addr);
            delete s;
            // A refused segment turns shared memory off for this screen, and later captures use
            // GetImage.
            shm = false;
            return nullptr;
        }
        s->addr = addr;
        s->size = size;
        s->busy = true;
        pool->segs.push_back(s);
        return s;
    }

    // Goes through giveBack, so a failed capture returns its segment the same way a released
    // picture does.
    void release(Segment* s) { giveBack(new Lease{pool, s}); }
};

X11Screen::X11Screen() : d(std::make_unique<Impl>()) {}

X11Screen::~X11Screen() {
    if (!d->conn) return;
    {
        // Frees idle segments now and clears conn under the lock. Busy segments are then freed by
        // giveBack without touching the closed connection, so this has to come before the
        // disconnect.
        std::lock_guard lock(d->pool->m);
        for (auto it = d->pool->segs.begin(); it != d->pool->segs.end();)
            if (!(*it)->busy) {
                d->pool->free(*it);
                it = d->pool->segs.erase(it);
            } else {
                ++it;
            }
        d->pool->conn = nullptr;
    }
    xcb_disconnect(d->conn);
}

std::vector<QRect> X11Screen::monitors() {
    std::vector<QRect> out;
    if (!d->connect()) return out;
    Freed<xcb_randr_get_monitors_reply_t> r(
        xcb_randr_get_monitors_reply(d->conn, xcb_randr_get_monitors(d->conn, d->screen->root, 1), nullptr));
    if (r) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(r.p); it.rem;
             xcb_randr_monitor_info_next(&it))
            out.emplace_back(it.data->x, it.data->y, it.data->width, it.data->height);
    }
    if (out.empty()) out.push_back(virtualScreen()); // no RandR: the one screen
    return out;
}

QRect X11Screen::virtualScreen() {
    if (!d->connect()) return {};
    Freed<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(d->conn, xcb_get_geometry(d->conn, d->screen->root), nullptr));
    // Without a geometry reply, the root's size from the connection setup is used.
    if (!g) return {0, 0, d->screen->width_in_pixels, d->screen->height_in_pixels};
    return {0, 0, g->width, g->height};
}

int X11Screen::depth() {
    return d->connect() ? d->screen->root_depth : 24;
}

QImage X11Screen::capture(const QRect& area) {
    if (!d->connect()) throw std::runtime_error("no X display");
    if (area.isEmpty()) throw std::runtime_error("empty capture area");
    const int depth = d->screen->root_depth;
    const x11::PixelLayout layout = x11::pixelLayout(d->conn, depth);
    const qsizetype stride = layout.stride(area.width());
    // For example, a 100×50 area at 32 bits per pixel with 32-bit padding takes 400 bytes a row,
    // 20000 bytes in all.
    const size_t size = size_t(stride) * size_t(area.height());

    if (d->shm) {
        if (Segment* s = d->lease(size)) {
            xcb_generic_error_t* err = nullptr;
            Freed<xcb_shm_get_image_reply_t> r(xcb_shm_get_image_reply(
                d->conn,
                xcb_shm_get_image(d->conn, d->screen->root, int16_t(area.x()), int16_t(area.y()),
                                  uint16_t(area.width()), uint16_t(area.height()), ~0u,
                                  XCB_IMAGE_FORMAT_Z_PIXMAP, s->seg, 0),
                &err));
            if (!r) {
                std::free(err);
                d->release(s);
                throw std::runtime_error("screen capture failed");
            }
            // The picture reads the segment directly. Its own Lease gives the segment back when
            // the last copy is released, so while it is held the next capture leases other memory.
            QImage img(static_cast<uchar*>(s->addr), area.width(), area.height(), stride, layout.format,
                       giveBack, new Lease{d->pool, s});
            if (layout.format == QImage::Format_Indexed8)
                img.setColorTable(x11::colorTable(d->conn, d->screen->default_colormap, depth));
            return img;
        }
    }
    // Reached without MIT-SHM, or when no segment could be had.
    return x11::getImage(d->conn, d->screen->root, area, depth, d->screen->default_colormap);
}

} // namespace lx
