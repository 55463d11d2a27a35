/*
 * Checks the battle pass's records on their own, with no game launched: how reward strings are
 * parsed and written back, what an event type derives from its raw fields, which rewards a
 * player's record still has open, and the exact JSON that is saved. Raw text goes in through
 * FromRawString or ApplySerializeDataToData, and the checks read the derived fields. FourLevels
 * builds a fresh event type on each call, so the tests that use it share no state, and the rewards
 * they expect can be traced back to its strings.
 */
#include "progression/pass/BattlePassRecords.h"

#include "engine/data/Record.h"
#include "progression/pass/BattlePassSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quorvel::CustomUtils::BattlePass {
namespace {

TEST(BPRewardConfig, ReadsTheThreeFormsAndWritesThemBack)
{
    // For the forms with several rewards the single amount stays 0 and the items carry the
    // amounts; the name is empty unless one stands before the brace.
    struct Case {
        const char* text;
        bool isMulti;
        std::string name;
        int amount;
        RewardMap items;
        const char* written;
    };
    // What is written back is normalised: braces stay only behind a name, spaces go, and a name
    // repeated inside braces is summed, so Box2's 5 and 5 come back as Coins:10.
    const Case cases[] = {
        {"Coins:100", false, "Coins", 100, {{"Coins", 100}}, "Coins:100"},
        {"Box1:{Coins:100,Hints:2}", true, "Box1", 0, {{"Coins", 100}, {"Hints", 2}}, "Box1:{Coins:100,Hints:2}"},
        {"Coins:100,Hints:2", true, "", 0, {{"Coins", 100}, {"Hints", 2}}, "Coins:100,Hints:2"},
        {"{Coins:100,Hints:2}", true, "", 0, {{"Coins", 100}, {"Hints", 2}}, "Coins:100,Hints:2"},
        {"Box2:{ Coins : 5 , Coins:5}", true, "Box2", 0, {{"Coins", 10}}, "Box2:{Coins:10}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, so that no items or name carry over from the text before.
        BPRewardConfig reward;
        reward.FromRawString(c.text);
        EXPECT_EQ(reward.IsMultiReward, c.isMulti);
        EXPECT_EQ(reward.RewardName, c.name);
        EXPECT_EQ(reward.SingleRewardAmount, c.amount);
        EXPECT_EQ(reward.MultiRewards, c.items);
        EXPECT_EQ(reward.ToRawString(), c.written);
    }
}

TEST(BPRewardConfig, RefusesWhatDoesNotRead)
{
    // Parsing is stricter outside braces: a repeated name and a space before the colon are both
    // refused here, though Box2 above accepts them inside its braces.
    for (const char* text : {"Coins:1,Coins:2", "Coins :1", "Coins:many", "Coins"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(BPRewardConfig{}.FromRawString(text), std::invalid_argument);
    }
    // A pair needs three fields, a number of keys, the normal reward and the premium one; this
    // text has two, and the next has no number in front.
    EXPECT_THROW(BPRewardPairConfig{}.FromRawString("3|Coins:1"), std::invalid_argument);
    EXPECT_THROW(BPRewardPairConfig{}.FromRawString("x|Coins:1|Coins:2"), std::invalid_argument);
    const BPRewardPairConfig pair = BPRewardPairConfig{}.FromRawString("0|Coins:50|Box1:{Coins:100,Hints:2}");
    EXPECT_EQ(pair.KeyRequire, 0);
    EXPECT_EQ(pair.ToRawString(), "0|Coins:50|Box1:{Coins:100,Hints:2}");
}

/// A type of four levels, derived as the timeline's reader derives it.
BPEventType FourLevels(std::string remind = "")
{
    BPEventType type;
    type.EventId = "bp";
    type.Enable = true;
    // A string's position is its level, counted from 0, so the 5 in the last one is what level 3
    // requires.
    type.rewards = {"0|Coins:10|Hints:1", "3|Coins:20|Box1:{Coins:5,Hints:1}", "4|Hints:2|Coins:30",
                    "5|Bees:1|Coins:40"};
    type.finalPremiumReward = "Box3:{Coins:500,Bees:2}";
    type.remindDayPercents = std::move(remind);
    // Fills Rewards, FinalPremiumReward and RemindDaysPercents from the strings above; it has to
    // come after they are set.
    type.ApplySerializeDataToData();
    return type;
}

TEST(BPEventType, StampsEveryRewardWithItsPlace)
{
    const BPEventType type = FourLevels("50, 80");
    ASSERT_EQ(type.Rewards.size(), 4U);
    EXPECT_EQ(type.GetReward(2, true).RewardLevel, 2);
    EXPECT_TRUE(type.GetReward(2, true).IsPremium);
    EXPECT_FALSE(type.GetReward(2, false).IsPremium);
    EXPECT_TRUE(type.FinalPremiumReward.IsFinalPremiumReward);
    // The final reward belongs to no level, which -1 marks, since 0 is a real level.
    EXPECT_EQ(type.FinalPremiumReward.RewardLevel, -1);
    EXPECT_EQ(type.GetKeyRequireAtLevel(3), 5);
    // A level past the last one gives 0 instead of failing.
    EXPECT_EQ(type.GetKeyRequireAtLevel(9), 0);
    EXPECT_EQ(type.RemindDaysPercents, (std::vector<float>{0.5f, 0.8f}));
}

TEST(BPEvent, RoundsReminderDaysHalfToEven)
{
    // 14 days at 0.8 make 11.2, so day 11. Only 10 days at 0.25 meet the tie: 2.5 goes to the even
    // 2, where rounding half up would give 3.
    EXPECT_EQ(BPEvent::CalculateNDaysPassedFromPercentCustom(14, 0.5f), 7);
    EXPECT_EQ(BPEvent::CalculateNDaysPassedFromPercentCustom(14, 0.8f), 11);
    EXPECT_EQ(BPEvent::CalculateNDaysPassedFromPercentCustom(10, 0.25f), 2);
}

TEST(BattlePassPlayingData, UnclaimedRewardsFollowLevelPremiumAndTheFinalReward)
{
    const BPEventType type = FourLevels();
    BattlePassPlayingData playing;
    EXPECT_TRUE(playing.IsContainsUnclaimedRewards(type, true, -1)) << "level 0 is open from the start";
    // The index is the level and 1 means claimed, so this takes level 0's normal reward. The grand
    // prize is asked about next but does not count without premium.
    playing.ClaimedNormals = {1};
    EXPECT_FALSE(playing.IsContainsUnclaimedRewards(type, true, -1));
    playing.Premium = true;
    EXPECT_TRUE(playing.IsContainsUnclaimedRewards(type, false, -1)) << "the premium reward of level 0";
    playing.Level = 3;
    // False leaves the final reward unclaimed, which the next two checks tell apart.
    playing.SetClaimedAllRewards(type, false);
    EXPECT_FALSE(playing.IsContainsUnclaimedRewards(type, false, -1));
    EXPECT_TRUE(playing.IsContainsUnclaimedRewards(type, true, -1)) << "the grand prize, whatever the level";
    EXPECT_TRUE(playing.IsContainUnclaimedFinalPremiumReward());
}

TEST(BattlePassPlayingData, TotalRewardsListBothTracksByLevelThenTheFinalReward)
{
    const BPEventType type = FourLevels();
    BattlePassPlayingData playing{.Level = 1, .Premium = true, .ClaimedNormals = {1}};
    // Level 0's normal reward is claimed already, and the list stops at the record's level 1, so
    // levels 2 and 3 add nothing.
    const std::vector<BPRewardConfig> all = playing.GetTotalRewards(type, true, true, true, true, true, true, -1);
    ASSERT_EQ(all.size(), 4U);
    EXPECT_EQ(all[0].ToRawString(), "Hints:1") << "level 0's premium";
    EXPECT_EQ(all[1].ToRawString(), "Coins:20") << "level 1's normal before its premium";
    EXPECT_EQ(all[2].ToRawString(), "Box1:{Coins:5,Hints:1}");
    EXPECT_TRUE(all[3].IsFinalPremiumReward);
    // Boxes are opened and equal names summed: Coins are 20 + 5 + 500, Hints 1 + 1.
    EXPECT_EQ(UnboxRewards(all), (RewardMap{{"Hints", 2}, {"Coins", 525}, {"Bees", 2}}));

    playing.Premium = false;
    EXPECT_EQ(playing.GetTotalRewards(type, true, true, true, true, true, true, -1).size(), 1U)
        << "without premium only level 1's normal reward";
}

TEST(BattlePassData, TheSavedCopyCarriesNoWaitingFlags)
{
    BattlePassData record{.Tutorial = true, .TutorialSteps = {1, 0, 1}};
    record.PlayingData = {.DataId = "bp_meadow_20270104", .Key = 2, .Level = 3, .ClaimedPremiums = {1, 1}};
    // All four flags are raised so that the false values in the text below can only come from
    // Copy.
    record.PlayingData.IsWaitingForClaimOldRewards = true;
    record.PlayingData.IsWaitingForAnnounceEnded = true;
    record.PlayingData.IsWaitingForNewBattlePass = true;
    record.PlayingData.IsWaitingForClaimFinalPremiumReward = true;
    const std::string text = ToJson(record.Copy());
    // The comparison is of the whole text, so renaming, adding or reordering a saved field fails
    // here.
    EXPECT_EQ(text, R"({"Tutorial":true,"TutorialSteps":[1,0,1],"PlayingData":{"DataId":"bp_meadow_20270104","Key":2,)"
                    R"("Level":3,"LastKeyUI":0,"LastLevelUI":0,"LastKeyBtn":0,"LastLevelBtn":0,"Premium":false,)"
                    R"("ClaimedNormals":[],"ClaimedPremiums":[1,1],"FinalClaimed":false,"Introduced":false,)"
                    R"("RemindedDay":0,"BubbleClosedDay":0,"FirstTimeCollectRewardDay":-1,)"
                    R"("IsWaitingForClaimOldRewards":false,"IsWaitingForNewBattlePass":false,)"
                    R"("IsWaitingForAnnounceEnded":false,"IsWaitingForClaimFinalPremiumReward":false}})");
    const Result<BattlePassData> read = FromJson<BattlePassData>(R"({"PlayingData":{"Key":4}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PlayingData.Key, 4);
    EXPECT_EQ(read->PlayingData.FirstTimeCollectRewardDay, -1) << "a missing key keeps the new record's value";
}

TEST(BattlePassSettings, KeysGrowWithTheWordsFound)
{
    using BattlePassSettings::GetEarnKeyFromAnswerCount;
    // The counts sit on both sides of a step: 10 still earns 1 and 11 earns 2, as 15 does, until
    // 16 earns 3.
    EXPECT_EQ(GetEarnKeyFromAnswerCount(10), 1);
    EXPECT_EQ(GetEarnKeyFromAnswerCount(11), 2);
    EXPECT_EQ(GetEarnKeyFromAnswerCount(15), 2);
    EXPECT_EQ(GetEarnKeyFromAnswerCount(16), 3);
}

} // namespace
} // namespace quorvel::CustomUtils::BattlePass
