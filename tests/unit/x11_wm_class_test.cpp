#include "platform/x11/wm_class.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Each value is copied into a buffer of exactly its length, so AddressSanitizer sees any read past it.
TEST(WmClass, TakesTheClassWithinTheValueOnly) {
    struct Case {
        std::string value;
        const char* cls;
    } cases[] = {
        {std::string("slidehost\0PPTFrameClass\0", 24), "PPTFrameClass"},
        {std::string("slidehost\0PPTFrameClass", 23), "PPTFrameClass"}, // no final NUL
        {std::string("\0PPTFrameClass\0", 15), "PPTFrameClass"},        // empty instance
        {std::string("a\0b\0extra\0", 10), "b"},
        {std::string(""), ""},
        {std::string("\0", 1), ""},
        {std::string("\0\0", 2), ""},
        {std::string("PPTFrameClas"), ""}, // one string filling a 4-byte-padded reply
        {std::string("openbox\0", 8), ""}, // one string, terminated
    };
    for (const auto& c : cases) {
        const auto buffer = std::make_unique<char[]>(c.value.size());
        std::copy(c.value.begin(), c.value.end(), buffer.get());
        EXPECT_EQ(lx::wmClassName(buffer.get(), int(c.value.size())), QString::fromLatin1(c.cls))
            << c.value.size();
    }
    EXPECT_EQ(lx::wmClassName(nullptr, 4), QString());
    EXPECT_EQ(lx::wmClassName("a\0b", -1), QString());
}
