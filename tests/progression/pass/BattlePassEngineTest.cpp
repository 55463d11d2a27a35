#include "engine/scene/Scene.h"
#include "progression/pass/BaseBattlePass.h"
#include "progression/pass/BattlePassManager.h"
#include "support/EngineTest.h"

namespace quorvel::CustomUtils::BattlePass {
namespace {

/// The engine with the game's hooks answered plainly: its own clock, always unlocked, every condition of the game met.
class PlainPass : public BaseBattlePass {
public:
    DateTime now = DateTime(2027, 3, 1, 10);
    int saves = 0;

    void SaveBattlePassData() override { ++saves; }
    void RefreshBattlePassButtons() override {}
    DateTime Now() const override { return now; }

    using BaseBattlePass::canRemindToday;

protected:
    void checkButtonsAnimation(int, int, int, int) override {}
    bool isLevelAvailable() const override { return true; }
    bool extraIntroduceCondition() const override { return true; }
    bool extraRemindCondition() const override { return true; }
    void trackingCollectPass(const BPEvent&, bool, int, bool, int) override {}
    void trackingTutorialStep(int) override {}
    int tutorialStepCount() const override { return 7; }
    void setUpTutorialStep(int) override {}
};

/// Three passes of 14 days on the schedule, one after another, each of four levels whose keys are 0, 3, 4 and 5.
constexpr const char* Types = R"({"Configs": [
    {"EventId": "default", "Enable": true, "Duration": 336, "NotifyDuration": 0, "AssetFolder": "bp",
     "rewards": ["0|Coins:10|Hints:1", "3|Coins:20|Box1:{Coins:5,Hints:1}", "4|Hints:2|Coins:30", "5|Bees:1|Coins:40"],
     "finalPremiumReward": "Box3:{Coins:500,Bees:2}", "remindDayPercents": "50,80"},
    {"EventId": "bp_a"}, {"EventId": "bp_b"}]})";
constexpr const char* Schedule =
    R"({"Schedules": [{"Date": "2027/03/01", "EventId": "bp_a"}, {"Date": "2027/03/15", "EventId": "bp_b"},
                      {"Date": "2027/03/29", "EventId": "bp_a"}]})";

class BattlePassEngineTest : public EngineTest {
protected:
    BattlePassEngineTest()
    {
        Scene::Define("Main", [](SceneObject& root) { root.AddChild<PlainPass>("Pass"); });
        Scene::Load("Main");
        Step();
        pass().SetTimelineConfigJson(Schedule, Types, false, {});
        pass().SetData(BattlePassData{}, false, {});
        Step(2);
    }

    static PlainPass& pass() { return dynamic_cast<PlainPass&>(*BaseBattlePass::Instance()); }

    /// The player meets the pass on screen and learns it.
    void Introduce()
    {
        pass().ApplyIntroduced();
        pass().Data->Tutorial = true;
    }

    /// The pass's clock moves on, and the schedule is asked again.
    void MoveTo(DateTime now)
    {
        pass().now = now;
        pass().RefreshSchedules();
        Step(2);
    }
};

TEST_F(BattlePassEngineTest, KeysTurnIntoLevelsAndStopAtTheLast)
{
    Introduce();
    ASSERT_TRUE(pass().IsAvailableForEarnKey());
    EXPECT_EQ(pass().PlayingData().DataId, "bp_a_20270301");
    // Level 0 needs no keys: its rewards are open at once.
    EXPECT_TRUE(pass().IsRewardAvailableForClaim(0, false, false));
    pass().AddEarnedKey(5);
    EXPECT_EQ(pass().PlayingData().Level, 1);
    EXPECT_EQ(pass().PlayingData().Key, 2);
    EXPECT_EQ(pass().GetKeyRequireNextLevel(), 4);
    pass().AddEarnedKey(2 + 5 + 9);
    EXPECT_EQ(pass().PlayingData().Level, 3);
    EXPECT_TRUE(pass().IsReachedAllLevel());
    EXPECT_EQ(pass().PlayingData().Key, 0) << "keys beyond the last level are dropped";
    EXPECT_EQ(pass().GetNextLevel(), 3);
}

TEST_F(BattlePassEngineTest, TheRewardInFocusIsTheLastOpenOneAndThenTheGrandPrize)
{
    Introduce();
    pass().AddEarnedKey(3);
    // Unclaimed at levels 0 and 1 of the free track: the last of them.
    std::optional<BPRewardConfig> latest = pass().GetLatestUnclaimedReward(-1);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->RewardLevel, 1);
    EXPECT_FALSE(latest->IsPremium);
    std::optional<BPRewardConfig> earliest = pass().GetEarliestUnclaimedReward(-1);
    ASSERT_TRUE(earliest);
    EXPECT_EQ(earliest->RewardLevel, 0);

    // All claimed: the last free reward up to the level, claimed or not.
    pass().ApplyEarnReward(0, false, false);
    pass().ApplyEarnReward(1, false, false);
    latest = pass().GetLatestUnclaimedReward(-1);
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->RewardLevel, 1);
    earliest = pass().GetEarliestUnclaimedReward(-1);
    ASSERT_TRUE(earliest);
    EXPECT_EQ(earliest->RewardLevel, 1);
    EXPECT_FALSE(earliest->IsPremium);

    // Premium opens its track from level 0 at once; at the last level with nothing left, the grand prize.
    pass().ApplyPremium();
    EXPECT_TRUE(pass().IsRewardAvailableForClaim(0, true, false));
    EXPECT_TRUE(pass().IsRewardAvailableForClaim(-1, true, true)) << "the grand prize, whatever the level";
    EXPECT_EQ(pass().GetPremiumUnclaimedRewardsToCurrentLevel(true), (RewardMap{{"Hints", 2}, {"Coins", 5}}));
    pass().AddEarnedKey(9);
    for (int level = 0; level <= 3; ++level) {
        pass().ApplyEarnReward(level, false, false);
        pass().ApplyEarnReward(level, true, false);
    }
    latest = pass().GetLatestUnclaimedReward(-1);
    ASSERT_TRUE(latest);
    EXPECT_TRUE(latest->IsFinalPremiumReward);
    pass().ApplyEarnReward(-1, true, true);
    EXPECT_FALSE(pass().IsRewardAvailableForClaim(-1, true, true));
}

TEST_F(BattlePassEngineTest, RemindersFallOnTheirDaysOfThePass)
{
    Introduce();
    // Half and four fifths of 14 days: days 7 and 11.
    MoveTo(DateTime(2027, 3, 7, 10));
    EXPECT_FALSE(pass().canRemindToday()) << "day 6";
    MoveTo(DateTime(2027, 3, 9, 10));
    EXPECT_TRUE(pass().CanRemindToday()) << "day 8";
    pass().ApplyRemindedToday();
    EXPECT_EQ(pass().PlayingData().RemindedDay, 8);
    EXPECT_FALSE(pass().CanRemindToday());
    MoveTo(DateTime(2027, 3, 12, 10));
    EXPECT_TRUE(pass().CanRemindToday()) << "day 11";
    pass().ApplyPremium();
    EXPECT_FALSE(pass().CanRemindToday()) << "a premium player is never reminded";
}

TEST_F(BattlePassEngineTest, AnEndedPassWaitsForItsFlowAndAnUnseenOneIsReplaced)
{
    // Never introduced: the next pass takes its place silently.
    MoveTo(DateTime(2027, 3, 16, 10));
    EXPECT_EQ(pass().PlayingData().DataId, "bp_b_20270315");
    EXPECT_FALSE(pass().IsWaitingForClaimOldRewards());
    EXPECT_FALSE(pass().IsWaitingForAnnounceEnded());

    // Introduced, premium bought, below the last level: both claims wait, and the pass stays the ended one while the
    // next is in time.
    Introduce();
    pass().ApplyPremium();
    pass().AddEarnedKey(3);
    MoveTo(DateTime(2027, 3, 30, 10));
    EXPECT_TRUE(pass().IsWaitingForClaimOldRewards());
    EXPECT_TRUE(pass().IsWaitingForClaimFinalPremiumReward());
    EXPECT_TRUE(pass().PlayingData().IsWaitingForNewBattlePass);
    ASSERT_TRUE(pass().PlayingConfig);
    EXPECT_EQ(pass().PlayingConfig->DataId(), "bp_b_20270315");
    EXPECT_TRUE(pass().IsButtonAvailable()) << "its button stays for the claim";

    // Everything claimed by hand: the next check finds only the announcement due.
    for (int level = 0; level <= 1; ++level) {
        pass().ApplyEarnReward(level, false, false);
        pass().ApplyEarnReward(level, true, false);
    }
    pass().ApplyEarnReward(-1, true, true);
    MoveTo(DateTime(2027, 3, 30, 11));
    EXPECT_TRUE(pass().IsWaitingForAnnounceEnded());
    EXPECT_FALSE(pass().IsWaitingForClaimOldRewards());
    EXPECT_FALSE(pass().IsWaitingForClaimFinalPremiumReward());

    // Reset by its flow, the player is in the pass of the day at the next check, with nothing of the last.
    pass().ResetBattlePass();
    MoveTo(DateTime(2027, 3, 30, 12));
    EXPECT_EQ(pass().PlayingData().DataId, "bp_a_20270329");
    EXPECT_FALSE(pass().IsIntroduced());
    EXPECT_FALSE(pass().IsPremiumBought());
    EXPECT_TRUE(pass().Data->Tutorial) << "the lesson belongs to the whole record";
}

TEST_F(BattlePassEngineTest, ARecordUnderAnOldDataIdMovesToThePassThatStartsOnItsDate)
{
    struct Case {
        const char* dataId;
        const char* newId;
    };
    for (const Case& row : {Case{"bp_270315_2", "bp_b_20270315"}, Case{"old_bp_270301_1", "bp_a_20270301"},
                            // No pass starts that day; a date that is none; the current form; too few parts.
                            Case{"bp_270316_2", ""}, Case{"bp_271345_2", ""}, Case{"bp_a_20270301", ""},
                            Case{"bp_270315", ""}, Case{"", ""}}) {
        std::string newId = "unchanged";
        EXPECT_EQ(BPOldJsonManagement::ShouldChangeDataId(row.dataId, pass().TimelineConfig, newId), *row.newId != 0)
            << row.dataId;
        EXPECT_EQ(newId, row.newId) << row.dataId;
    }
}

TEST_F(BattlePassEngineTest, ACheckAskedForDuringAnotherRunsItsCallbackOnceAtItsEnd)
{
    int first = 0;
    int second = 0;
    pass().RefreshSchedules([&first] { ++first; });
    pass().RefreshSchedules([&second] { ++second; });
    EXPECT_EQ(first + second, 0) << "the pictures' wait takes a frame";
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    pass().RefreshSchedules();
    Step(3);
    EXPECT_EQ(second, 1) << "a held callback runs once";
}

} // namespace
} // namespace quorvel::CustomUtils::BattlePass
