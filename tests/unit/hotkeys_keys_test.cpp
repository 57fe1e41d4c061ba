/*
 * Checks the virtual-key table, where each key maps to an X keysym and a display name and back,
 * and keys without an entry give null. It also checks that stored hotkey values survive a round
 * trip through HotkeyCombo, and the text hotkeyText shows for a combination.
 */
#include "app/form1.h"
#include "hotkeys/hotkey_edit.h"
#include "hotkeys/hotkeys.h"
#include "platform/vk_keys.h"

#include <gtest/gtest.h>

using namespace lx;

// Each case pairs a virtual-key code with its keysym and its name, and the reverse lookup must
// give back the same code.
TEST(VkKeys, MapToKeysymsAndBack) {
    struct Case {
        std::uint16_t vk;
        std::uint32_t keysym;
        const char* name;
    } cases[] = {
        {'N', 0x6e, "N"},
        {'0', 0x30, "0"},
        {0x70, 0xffbe, "F1"},
        {0x87, 0xffd5, "F24"},
        {0x21, 0xff55, "Page Up"},
        {0x2E, 0xffff, "Del"},
        {0x60, 0xffb0, "Num 0"},
        {0x6F, 0xffaf, "Num /"},
        {0x20, 0x20, "Space"},
        {0x0D, 0xff0d, "Enter"},
        {0x1B, 0xff1b, "Esc"},
        {0x09, 0xff09, "Tab"},
        {0x08, 0xff08, "Backspace"},
        {0xBA, 0x3b, ";"},
        {0xDE, 0x27, "'"},
        {0xC0, 0x60, "`"},
    };
    for (const auto& c : cases) {
        const VkKey* k = vkKey(c.vk);
        ASSERT_NE(k, nullptr) << c.vk;
        EXPECT_EQ(k->keysym, c.keysym) << c.vk;
        EXPECT_EQ(vkName(c.vk), QString::fromLatin1(c.name));
        EXPECT_EQ(vkFromKeysym(c.keysym), c.vk) << c.name;
    }
    // The reverse lookup also accepts other keysyms for the same key, so it is many-to-one.
    EXPECT_EQ(vkFromKeysym(0x4e), 'N');    // upper-case keysym of a letter
    EXPECT_EQ(vkFromKeysym(0xff8d), 0x0D); // keypad Enter
    // Codes with no table entry, including 0, give nullptr.
    for (std::uint16_t none : {0, 0x07, 0x5B, 0xFF, 0x1234})
        EXPECT_EQ(vkKey(none), nullptr) << none;
    EXPECT_EQ(vkFromKeysym(0xfe03), 0); // no virtual key for ISO Level 3 shift
}

// Stored modifiers form a 3-bit mask with 1 for Alt, 2 for Ctrl and 4 for Shift. For example, m =
// 5 means Alt and Shift, and all 8 masks must come back unchanged.
TEST(HotkeyValues, StoredValueRoundTripForEveryModifierSet) {
    for (unsigned m = 0; m < 8; ++m) {
        const HotkeyValue stored{'R', m};
        const HotkeyCombo c = comboFromStored(stored);
        EXPECT_EQ(bool(c.modifiers & ModAlt), bool(m & 1));
        EXPECT_EQ(bool(c.modifiers & ModCtrl), bool(m & 2));
        EXPECT_EQ(bool(c.modifiers & ModShift), bool(m & 4));
        const HotkeyValue back = storedFromCombo(c);
        EXPECT_EQ(back.key, 'R');
        EXPECT_EQ(back.modifiers, m);
    }
}

TEST(HotkeyValues, TextOfCombinations) {
    // The text puts Ctrl before Alt whatever the order of the flags, and a key of 0 reads "None".
    EXPECT_EQ(hotkeyText({'N', ModCtrl | ModAlt}), "Ctrl + Alt + N");
    EXPECT_EQ(hotkeyText({0x75, ModShift}), "Shift + F6");
    EXPECT_EQ(hotkeyText({'V', 0}), "V");
    EXPECT_EQ(hotkeyText({0, 0}), "None");
}
