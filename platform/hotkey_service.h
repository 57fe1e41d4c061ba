#pragma once
// System-wide hotkeys. Keys are Windows virtual-key codes (as stored in the settings file),
// modifiers the bit set 1 Alt, 2 Ctrl, 4 Shift.
#include <cstdint>
#include <functional>

namespace lx {

class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    // Returns false when the system refused the combination (taken by another program,
    // or a key this system has no key for).
    virtual bool registerHotKey(int id, unsigned modifiers, std::uint16_t vk) = 0;
    virtual void unregisterHotKey(int id) = 0;
    // Presses arrive on the UI thread as the id.
    void setHandler(std::function<void(int)> handler) { handler_ = std::move(handler); }

protected:
    void pressed(int id) {
        if (handler_) handler_(id);
    }

private:
    std::function<void(int)> handler_;
};

} // namespace lx
