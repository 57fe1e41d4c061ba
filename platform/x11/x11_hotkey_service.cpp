/*
 * Provides global hotkeys on X11 by grabbing keys on the root window over an xcb connection, made
 * in the constructor and retried by registerHotKey(). A virtual-key code becomes a keysym and then
 * a keycode, and each combination is grabbed once per combination of lock keys, with grabs_
 * recording what is held under which id. A socket notifier drains events, matches presses against
 * grabs_ and calls pressed() with the id, while mapping changes refresh the keysym table and lock
 * masks.
 */
#include "platform/x11/x11_hotkey_service.h"

#include "platform/vk_keys.h"

#include <QSocketNotifier>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace lx {

namespace {
constexpr std::uint32_t XK_Num_Lock = 0xff7f;
constexpr std::uint32_t XK_Scroll_Lock = 0xff14;
// Only these bits of a press's state are compared with a grab, so Caps Lock's Lock bit is dropped
// before matching.
constexpr std::uint16_t ModifierMask =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// Caller flags are 1 Alt, 2 Control and 4 Shift, and other bits are ignored: 6 gives Control |
// Shift.
std::uint16_t xModifiers(unsigned modifiers) {
    std::uint16_t m = 0;
    if (modifiers & 1) m |= XCB_MOD_MASK_1; // Alt
    if (modifiers & 2) m |= XCB_MOD_MASK_CONTROL;
    if (modifiers & 4) m |= XCB_MOD_MASK_SHIFT;
    return m;
}
} // namespace

X11HotkeyService::X11HotkeyService() {
    connectDisplay();
}

// The notifier goes first, so its callback, which reads from c_, cannot outlive the connection.
X11HotkeyService::~X11HotkeyService() {
    notifier_.reset();
    if (syms_) xcb_key_symbols_free(syms_);
    if (c_) xcb_disconnect(c_); // the server drops our grabs with the connection
}

// Connects at most once: later calls return true at once, and without DISPLAY no connection is
// tried.
bool X11HotkeyService::connectDisplay() {
    if (c_) return true;
    if (!std::getenv("DISPLAY")) return false;
    int screenNo = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNo);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNo && it.rem; ++i)
        xcb_screen_next(&it);
    c_ = c;
    root_ = it.data->root;
    // syms_ must exist before readLockMasks(), which looks up the keysym of each modifier key.
    syms_ = xcb_key_symbols_alloc(c_);
    readLockMasks();
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    return true;
}

void X11HotkeyService::readLockMasks() {
    // Both masks are cleared first, so a lock no longer mapped to a modifier reads as 0.
    numLock_ = scrollLock_ = 0;
    auto cookie = xcb_get_modifier_mapping(c_);
    xcb_get_modifier_mapping_reply_t* reply = xcb_get_modifier_mapping_reply(c_, cookie, nullptr);
    if (!reply) return;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply);
    const int perMod = reply->keycodes_per_modifier;
    for (int mod = 0; mod < 8; ++mod) {
        for (int k = 0; k < perMod; ++k) {
            // The reply holds 8 rows of keycodes_per_modifier keycodes, and row mod becomes bit 1
            // << mod: Num Lock in row 4 gives 0x10.
            const xcb_keycode_t code = codes[mod * perMod + k];
            if (!code) continue;
            const xcb_keysym_t sym = xcb_key_symbols_get_keysym(syms_, code, 0);
            if (sym == XK_Num_Lock) numLock_ = std::uint16_t(1u << mod);
            if (sym == XK_Scroll_Lock) scrollLock_ = std::uint16_t(1u << mod);
        }
    }
    std::free(reply);
}

std::vector<std::uint16_t> X11HotkeyService::lockVariants() const {
    // A press must work whatever lock is on, so each grab is made for every combination of locks.
    std::vector<std::uint16_t> out;
    // Bit 0 of the subset picks Caps Lock, bit 1 Num Lock and bit 2 Scroll Lock; subsets that use
    // an unmapped lock (mask 0) are dropped. With Num Lock mapped and Scroll Lock not, four
    // variants result: none, Lock, Num Lock, and both.
    const std::uint16_t locks[] = {XCB_MOD_MASK_LOCK, numLock_, scrollLock_};
    for (unsigned bits = 0; bits < 8; ++bits) {
        std::uint16_t v = 0;
        bool valid = true;
        for (int i = 0; i < 3; ++i)
            if (bits & (1u << i)) {
                if (!locks[i]) valid = false;
                v |= locks[i];
            }
        if (valid) out.push_back(v);
    }
    return out;
}

HotkeyRegistration X11HotkeyService::registerHotKey(int id, unsigned modifiers, std::uint16_t vk) {
    using Outcome = HotkeyRegistration::Outcome;
    if (!connectDisplay()) return {Outcome::NoXServer};
    const VkKey* key = vkKey(vk);
    if (!key) return {Outcome::NoSuchKey};
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(syms_, key->keysym);
    if (!codes) return {Outcome::NoSuchKey};
    // Only the first keycode of the keysym is grabbed.
    const std::uint8_t code = codes[0];
    std::free(codes);
    if (!code) return {Outcome::NoSuchKey};
    const std::uint16_t mods = xModifiers(modifiers);
    // Our own earlier grab of the same combination wins, as the lower id does on other systems.
    // Two codes may also share one key ("=" and "+").
    for (const Grab& g : grabs_)
        if (g.keycode == code && g.mods == mods) return {Outcome::HeldByOwnHotkey, g.id};

    // All grabs are sent before any is checked, so their errors come back in one round trip.
    std::vector<xcb_void_cookie_t> cookies;
    for (std::uint16_t lock : lockVariants())
        cookies.push_back(xcb_grab_key_checked(c_, 1, root_, std::uint16_t(mods | lock), code,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (auto cookie : cookies) {
        if (xcb_generic_error_t* e = xcb_request_check(c_, cookie)) {
            refused = true; // BadAccess: another client holds the combination
            std::free(e);
        }
    }
    // Checking replies may have queued key events that the notifier will not announce again.
    QMetaObject::invokeMethod(
        notifier_.get(), [this] { readEvents(); }, Qt::QueuedConnection);
    const Grab grab{id, code, mods};
    // One refused variant undoes every variant, so no partial grab stays, and grabs_ is left
    // unchanged.
    if (refused) {
        ungrab(grab);
        return {Outcome::TakenByOtherProgram};
    }
    grabs_.push_back(grab);
    return {};
}

// Ungrab requests get no reply, so the flush is what sends them.
void X11HotkeyService::ungrab(const Grab& g) {
    for (std::uint16_t lock : lockVariants())
        xcb_ungrab_key(c_, g.keycode, root_, std::uint16_t(g.mods | lock));
    xcb_flush(c_);
}

void X11HotkeyService::unregisterHotKey(int id) {
    // Every grab under this id is removed; erase hands back the next element.
    for (auto it = grabs_.begin(); it != grabs_.end();) {
        if (it->id == id) {
            ungrab(*it);
            it = grabs_.erase(it);
        } else {
            ++it;
        }
    }
}

void X11HotkeyService::readEvents() {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
        // The top bit marks events sent by another client, so it is masked off to get the type.
        const auto type = ev->response_type & 0x7f;
        if (type == XCB_KEY_PRESS) {
            const auto* kp = reinterpret_cast<xcb_key_press_event_t*>(ev);
            const std::uint16_t mods = kp->state & ModifierMask;
            int id = 0;
            for (const Grab& g : grabs_)
                if (g.keycode == kp->detail && g.mods == mods) id = g.id;
            std::free(ev);
            if (id) pressed(id);
            continue;
        }
        if (type == XCB_MAPPING_NOTIFY) {
            // The keysym table is refreshed before readLockMasks(), which reads it.
            xcb_refresh_keyboard_mapping(syms_, reinterpret_cast<xcb_mapping_notify_event_t*>(ev));
            readLockMasks();
        }
        std::free(ev);
    }
}

} // namespace lx
