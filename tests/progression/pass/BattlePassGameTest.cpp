#include "engine/core/Clock.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "progression/pass/BattlePassManager.h"
#include "progression/pass/BattlePassScreens.h"
#include "progression/pass/BattlePassSettings.h"
#include "progression/pass/UIBattlePassButton.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

using namespace CustomUtils::BattlePass;

BattlePassManager& Pass()
{
    return *BattlePassManager::Instance();
}

UserProfile& Profile()
{
    return *UserProfile::Instance();
}

/// A Tuesday, in the second day of the pass that runs from Monday, January 4th, for thirteen days.
class BattlePassGameTest : public GameTest {
protected:
    BattlePassGameTest() : GameTest({540, 960}, DateTime(2027, 1, 5, 10)) {}

    void WaitForPass()
    {
        player.WaitUntil([] { return BattlePassManager::Instance() && Pass().IsDataAndEventTypeAndAssetReady(); },
                         "the pass and its pictures are ready", 60);
    }

    /// Two levels won in this run at level 52: the second one's level-complete popup introduces the pass, which the
    /// player closes, and the lesson points at the pass's button.
    void MeetThePass()
    {
        ReachLevel(player, 52);
        WaitForPass();
        PlayLevels(player, 1);
        EXPECT_FALSE(Pass().IsIntroduced()) << "not after the first level of the run";
        player.Tap("Next");
        PlayLevels(player, 1);
        EXPECT_TRUE(Pass().IsIntroduced());
    }

    /// From the pointer at the pass's button, through the lesson of its main screen, which stays open.
    void LearnThePass()
    {
        player.Tap("BattlePass");
        player.Expect("Here is your first reward");
        player.Tap("Collect");
        player.Expect("Beat levels to collect tickets");
        player.Tap("OK");
        player.Expect("How it works");
        player.Tap("OK");
        player.Expect("will give access to special rewards");
        player.Tap("PremiumItem");
        player.Expect("Purchase now and unlock these bonuses immediately");
        player.Tap("Close");
    }

    /// What the player owns of the pass's items.
    struct Owned {
        int coins = Profile().Coin();
        int hints = Profile().NumberHintFree();
        int bullseyes = Profile().NumberBulleyesFree();
        int firecrackers = Profile().NumberFirecrackFree();
        int bees = Profile().NumberBeesFree();

        /// Adds what the rewards grant.
        Owned With(const RewardMap& rewards) const
        {
            Owned sum = *this;
            for (const auto& [name, amount] : rewards) {
                if (name == "Coins")
                    sum.coins += amount;
                else if (name == "Hints")
                    sum.hints += amount;
                else if (name == "Bullseye" || name == "Bullseyes")
                    sum.bullseyes += amount;
                else if (name == "Firecrackers")
                    sum.firecrackers += amount;
                else if (name == "Bees")
                    sum.bees += amount;
            }
            return sum;
        }
        bool operator==(const Owned&) const = default;
    };

    /// Taps every claim button of the track, scrolling down it as a player would.
    int ClaimAll()
    {
        for (int scrolls = 0; scrolls < 10; ++scrolls) {
            const Vec2 stroke[] = {{0, 1}, {0, -4}};
            player.Stroke(stroke, 6);
        }
        device.Wait(1.5f);
        int claimed = 0;
        for (int scrolls = 0; scrolls < 8 && claimed < 40;) {
            if (Sight().Find("Collect")) {
                player.Tap("Collect");
                device.Wait(1.2f);
                ++claimed;
                continue;
            }
            const Vec2 stroke[] = {{0, -2}, {0, 1}};
            player.Stroke(stroke, 6);
            device.Wait(1.5f);
            ++scrolls;
        }
        return claimed;
    }
};

TEST_F(BattlePassGameTest, APlayerMeetsThePassAndLearnsIt)
{
    MeetThePass();
    player.Tap("BattlePass");
    player.Expect("Here is your first reward");
    const int coins = Profile().Coin();
    player.Tap("Collect");
    player.WaitUntil([&] { return Profile().Coin() == coins + 50; }, "level 0's coins are paid");
    player.Expect("Beat levels to collect tickets");
    player.Tap("OK");
    player.Expect("How it works");
    player.Tap("OK");
    player.Expect("will give access to special rewards");
    player.Tap("PremiumItem");
    player.Expect("Purchase now and unlock these bonuses immediately");
    player.Tap("Close");
    player.Tap("Close");
    EXPECT_TRUE(Pass().Data->Tutorial);
    EXPECT_TRUE(Pass().PlayingData().IsClaimed(0, false));
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

TEST_F(BattlePassGameTest, APassIsPlayedThroughBothTracksAndEndsWithItsGrandPrize)
{
    MeetThePass();
    LearnThePass();
    player.Tap("Close");

    // Keys come with won levels.
    player.Tap("Next");
    PlayLevels(player, 3);
    const BattlePassPlayingData& playing = Pass().PlayingData();
    EXPECT_GT(playing.Key + playing.Level, 0) << "three levels won bring keys";
    Pass().AddEarnedKey(14);
    const int level = playing.Level;
    ASSERT_GE(level, 3);

    // The normal track up to the level reached.
    RewardMap normals;
    for (int i = 1; i <= level; ++i)
        for (const auto& [name, amount] : Pass().GetUnBoxedRewards(i, false, false))
            normals[name] += amount;
    const Owned beforeNormals;
    player.Tap("BattlePass");
    player.Expect("Activate");
    device.Wait(3);
    EXPECT_EQ(ClaimAll(), level) << "level 0 was claimed in the lesson";
    EXPECT_EQ(Owned{}, beforeNormals.With(normals));

    // Premium in the sandbox store opens the premium track up to the level at once.
    player.Tap("Activate");
    player.Tap("BuyPass");
    player.Expect("Nothing is charged");
    player.Tap("Buy");
    player.WaitUntil([] { return Pass().IsPremiumBought(); }, "premium is bought");
    player.Expect("Activated");
    // The store's receipt.
    player.Tap("Close");
    const Owned beforePremiums;
    EXPECT_EQ(ClaimAll(), level + 1);
    RewardMap premiums;
    for (int i = 0; i <= level; ++i)
        for (const auto& [name, amount] : Pass().GetUnBoxedRewards(i, true, false))
            premiums[name] += amount;
    EXPECT_EQ(Owned{}, beforePremiums.With(premiums));
    for (int i = 0; i <= level; ++i)
        EXPECT_TRUE(playing.IsClaimed(i, true)) << i;
    player.Tap("Close");

    // The pass ends while the game is closed: the next start grants the grand prize.
    const RewardMap grand = Pass().UnboxFinalPremiumReward();
    device.Close();
    device.SkipDays(13);
    const Owned beforeEnd = [&] {
        device.Launch();
        player.WaitUntil([] { return bool(UserProfile::Instance()); }, "the profile");
        return Owned{};
    }();
    // The weekly event introduces itself first; the pass's flow waits its turn.
    for (int popup = 0; popup < 4 && !Sight().Shows("Here is what you won"); ++popup) {
        device.Wait(3);
        if (Sight().Find("OK"))
            player.Tap("OK");
    }
    player.Expect("Here is what you won");
    Owned afterEnd;
    const Owned expected = beforeEnd.With(grand);
    // A new day also refills the free bees, so they are counted apart.
    EXPECT_GE(afterEnd.bees, expected.bees);
    afterEnd.bees = expected.bees;
    EXPECT_EQ(afterEnd, expected);
    player.Tap("Close");
    player.WaitUntil([] { return !SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::BattlePass); },
                     "the popup's close ends the pass's turn of the queue");
    EXPECT_TRUE(Pass().PlayingData().DataId.empty() || Pass().PlayingData().DataId != "bp_meadow_20270104");
}

} // namespace
} // namespace quorvel
