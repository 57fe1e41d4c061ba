/*
 * Maps Windows virtual-key codes to X11 keysyms and display names through one 256-entry table
 * built at startup from the listed keys and the letter, digit and function-key ranges. Lookups by
 * code index the table directly, and lookups by keysym scan it; an entry with code 0 stands for no
 * key.
 */
#include "platform/vk_keys.h"

#include <array>

namespace lx {

namespace {

// Letters, digits and function keys follow their ranges; everything else is listed.
constexpr VkKey Listed[] = {
    {0x08, 0xff08, "Backspace"}, {0x09, 0xff09, "Tab"},       {0x0D, 0xff0d, "Enter"},
    {0x13, 0xff13, "Pause"},     {0x1B, 0xff1b, "Esc"},       {0x20, 0x0020, "Space"},
    {0x21, 0xff55, "Page Up"},   {0x22, 0xff56, "Page Down"}, {0x23, 0xff57, "End"},
    {0x24, 0xff50, "Home"},      {0x25, 0xff51, "Left"},      {0x26, 0xff52, "Up"},
    {0x27, 0xff53, "Right"},     {0x28, 0xff54, "Down"},      {0x2C, 0xff61, "Print"},
    {0x2D, 0xff63, "Ins"},       {0x2E, 0xffff, "Del"},       {0x5D, 0xff67, "Menu"},
    {0x60, 0xffb0, "Num 0"},     {0x61, 0xffb1, "Num 1"},     {0x62, 0xffb2, "Num 2"},
    {0x63, 0xffb3, "Num 3"},     {0x64, 0xffb4, "Num 4"},     {0x65, 0xffb5, "Num 5"},
    {0x66, 0xffb6, "Num 6"},     {0x67, 0xffb7, "Num 7"},     {0x68, 0xffb8, "Num 8"},
    {0x69, 0xffb9, "Num 9"},     {0x6A, 0xffaa, "Num *"},     {0x6B, 0xffab, "Num +"},
    {0x6C, 0xffac, "Num ,"},     {0x6D, 0xffad, "Num -"},     {0x6E, 0xffae, "Num Del"},
    {0x6F, 0xffaf, "Num /"},     {0xBA, 0x003b, ";"},         {0xBB, 0x003d, "="},
    {0xBC, 0x002c, ","},         {0xBD, 0x002d, "-"},         {0xBE, 0x002e, "."},
    {0xBF, 0x002f, "/"},         {0xC0, 0x0060, "`"},         {0xDB, 0x005b, "["},
    {0xDC, 0x005c, "\\"},        {0xDD, 0x005d, "]"},         {0xDE, 0x0027, "'"},
    {0xE2, 0x003c, "<"},
};

constexpr const char* FunctionNames[24] = {"F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                           "F9",  "F10", "F11", "F12", "F13", "F14", "F15", "F16",
                                           "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};

// Listed entries go in first, then the three ranges. Slots left zero-initialised keep vk 0, which
// vkKey() reads as absent.
const std::array<VkKey, 256> Table = [] {
    std::array<VkKey, 256> t{};
    for (const VkKey& k : Listed)
        t[k.vk] = k;
    // Each character is followed by a NUL, so Letters + 2 * i is a one-character C string: i = 3
    // gives "D". In Digits the escapes are \000, so "\0001" is a NUL followed by "1".
    static const char* const Letters =
        "A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0L\0M\0N\0O\0P\0Q\0R\0S\0T\0U\0V\0W\0X\0Y\0Z";
    static const char* const Digits = "0\0001\0002\0003\0004\0005\0006\0007\0008\0009";
    for (int i = 0; i < 26; ++i)
        t[0x41 + i] = {std::uint16_t(0x41 + i), std::uint32_t(0x61 + i), Letters + 2 * i};
    for (int i = 0; i < 10; ++i)
        t[0x30 + i] = {std::uint16_t(0x30 + i), std::uint32_t(0x30 + i), Digits + 2 * i};
    for (int i = 0; i < 24; ++i)
        t[0x70 + i] = {std::uint16_t(0x70 + i), std::uint32_t(0xffbe + i), FunctionNames[i]};
    return t;
}();

} // namespace

const VkKey* vkKey(std::uint16_t vk) {
    // Codes of 256 and above, and slots never filled, give null.
    if (vk >= Table.size() || Table[vk].vk == 0) return nullptr;
    return &Table[vk];
}

std::uint16_t vkFromKeysym(std::uint32_t keysym) {
    // Upper-case letter keysyms are folded to lower case first, so 0x41 finds the same vk that
    // 0x61 does.
    if (keysym >= 0x41 && keysym <= 0x5a) keysym += 0x20; // upper-case letters
    if (keysym == 0xff8d) keysym = 0xff0d;                // keypad Enter
    // A linear scan in code order: the first entry with the keysym wins, and 0 is returned when
    // there is none.
    for (const VkKey& k : Table)
        if (k.vk != 0 && k.keysym == keysym) return k.vk;
    return 0;
}

QString vkName(std::uint16_t vk) {
    if (const VkKey* k = vkKey(vk)) return QString::fromLatin1(k->name);
    // A code without a key shows as its decimal number: 7 gives "#7".
    return QStringLiteral("#%1").arg(vk);
}

} // namespace lx
