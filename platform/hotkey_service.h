#pragma once
// System-wide hotkeys. Keys are Windows virtual-key codes (as stored in the settings file),
// modifiers the bit set 1 Alt, 2 Ctrl, 4 Shift.
#include <cstdint>
#include <functional>

namespace lx {

// The outcome of one registration, with the reason when the system refused it.
struct HotkeyRegistration {
    enum class Outcome {
        Registered,
        HeldByOwnHotkey,     // this program holds the combination already, under `heldBy`
        NoSuchKey,           // the keyboard has no key for the virtual-key code
        TakenByOtherProgram, // another program holds the combination
        NoXServer,           // no X server to register with (a Wayland session without XWayland)
    };
    Outcome outcome = Outcome::Registered;
    int heldBy = 0;
    bool registered() const { return outcome == Outcome::Registered; }
};

class HotkeyService {
public:
    virtual ~HotkeyService() = default;
    virtual HotkeyRegistration registerHotKey(int id, unsigned modifiers, std::uint16_t vk) = 0;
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
