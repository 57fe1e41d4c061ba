#pragma once
#include "platform/hotkey_service.h"

namespace lx {

// Grabs on the root window.
class X11HotkeyService : public HotkeyService {
public:
    bool registerHotKey(int, unsigned, std::uint16_t) override { return false; }
    void unregisterHotKey(int) override {}
};

} // namespace lx
