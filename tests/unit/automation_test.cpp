/*
 * Checks Variant conversions: numbers give text, padded text and doubles give integers (2.6 rounds
 * to 3), and non-numeric text, non-objects and a default Dispatch throw AutomationError.
 */
#include "platform/automation.h"

#include <gtest/gtest.h>

using namespace lx;

TEST(Variant, Conversions) {
    EXPECT_EQ(Variant(42).toString(), "42");
    EXPECT_EQ(Variant("16.0").toString(), "16.0");
    EXPECT_EQ(Variant(" 7 ").toInt(), 7);
    EXPECT_EQ(Variant(2.6).toInt(), 3);
    EXPECT_TRUE(Variant(-1).toBool());
    EXPECT_FALSE(Variant().toBool());
    EXPECT_THROW(Variant("abc").toInt(), AutomationError);
    EXPECT_THROW(Variant(5).toObject(), AutomationError);
    EXPECT_THROW(Variant(Dispatch()).toObject(), AutomationError);
}
