#pragma once
// Windows virtual-key codes, as the settings file stores them, and their X11 keysyms and names.
#include <QString>
#include <cstdint>

namespace lx {

struct VkKey {
    std::uint16_t vk;
    std::uint32_t keysym; // unshifted keysym on a US layout
    const char* name;     // as shown in a hotkey editor
};

// The key of a virtual-key code, or null when this system has no key for it.
const VkKey* vkKey(std::uint16_t vk);
// The virtual-key code of a keysym (either case of a letter), or 0.
std::uint16_t vkFromKeysym(std::uint32_t keysym);
// Name of a virtual-key code; "#<code>" for codes without a key here.
QString vkName(std::uint16_t vk);

} // namespace lx
