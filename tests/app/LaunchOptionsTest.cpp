/*
 * Checks that a screen size parses only from two whole numbers around an x, refusing zero,
 * negative, fractional and huge ones.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(LaunchOptionsTest, AScreenSizeIsTwoWholeNumbersOfSensibleSize)
{
    EXPECT_EQ(*ParseScreenSize("540x960"), (Vec2{540, 960}));
    for (const char* text : {"", "540", "540x", "x960", "0x0", "-540x960", "540x960x2", "540.5x960", "99999999999x960"})
        EXPECT_FALSE(ParseScreenSize(text)) << text;
}

} // namespace
} // namespace quorvel
