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
