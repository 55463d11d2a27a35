/*
 * Checks the text form of a reward in both directions, and the label formats that leave {0} for
 * the amount.
 */
#include "ui/rewards/Reward.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using enum RewardType;

TEST(Reward, ReadsItsTextForm)
{
    // Spaces around both parts are dropped, a third part is ignored, and a name that is not known,
    // such as the lower-case "hints", is read as coins with its amount kept.
    const std::pair<const char*, Reward> cases[] = {
        {"Hints:3", {HINT, 3}},    {" Coins : 250 ", {COIN, 250}},  {"hints:2", {COIN, 2}},
        {"Bees:12:7", {BEES, 12}}, {"Beetime:+10", {BEE_TIME, 10}}, {"Bullseyes:-1", {BULLEYES, -1}},
    };
    for (const auto& [text, reward] : cases) {
        EXPECT_EQ(*Reward::FromSeriString(text), reward) << text;
        EXPECT_EQ(*Reward::FromSeriString(reward.ToSeriString()), reward) << text;
    }
    // 2147483648 is one more than a 32-bit int can hold.
    for (const char* text : {"", "Coins", "Coins:", "Coins:1x", "Coins:+-1", "Coins:2147483648"})
        EXPECT_FALSE(Reward::FromSeriString(text)) << text;
    EXPECT_EQ((Reward{REMOVEADS, 1}).ToSeriString(), "Coins:1");
}

TEST(Reward, HasALabelFormatWithItsIcon)
{
    EXPECT_EQ(UIWrapper::GetRewardString(FIRECRACK, true), "+{0} <sprite=3>");
    EXPECT_EQ(UIWrapper::GetRewardString(BEE_TIME, false), "Free bee {0} mins");
    EXPECT_EQ(UIWrapper::GetTokenIconString(5, true), "+{0} <sprite=1>");
    EXPECT_EQ(UIWrapper::GetTokenIconString(7, true), "+{0}");
}

} // namespace
} // namespace quorvel
