#pragma once
// System-wide hotkeys as passive key grabs on the root window, on a connection of our own so they
// work whatever Qt's platform is. Presses are read on the UI thread through a socket notifier.
#include "platform/hotkey_service.h"

#include <memory>
#include <vector>

struct xcb_connection_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;
class QSocketNotifier;

namespace lx {

class X11HotkeyService : public HotkeyService {
public:
    X11HotkeyService();
    ~X11HotkeyService() override;
    HotkeyRegistration registerHotKey(int id, unsigned modifiers, std::uint16_t vk) override;
    void unregisterHotKey(int id) override;

private:
    struct Grab {
        int id;
        std::uint8_t keycode;
        std::uint16_t mods;
    };
    bool connectDisplay();
    void readLockMasks();
    std::vector<std::uint16_t> lockVariants() const;
    void ungrab(const Grab& g);
    void readEvents();

    xcb_connection_t* c_ = nullptr;
    std::uint32_t root_ = 0;
    xcb_key_symbols_t* syms_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::uint16_t numLock_ = 0, scrollLock_ = 0;
    std::vector<Grab> grabs_;
};

} // namespace lx
