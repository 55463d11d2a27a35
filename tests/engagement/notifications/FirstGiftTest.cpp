/*
 * Plays through the welcome gift at level 12 and checks the coins and the stored flag at each
 * stage. The levels are set straight on the profile, then the game is closed and launched again
 * while the gift is open. Only after that is the gift collected, and a trip home and back shows
 * that it does not return.
 */
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"

namespace quorvel {
namespace {

class FirstGiftTest : public GameTest {
protected:
    void ReachLevel12()
    {
        device.Wait(5);
        UserProfile::Instance()->SetHighestLevel(12);
        UserProfile::Instance()->SetCurrentLevel(12);
        GameE().BackendUpdateDataCloud();
        SeeTodaysReward();
    }
};

TEST_F(FirstGiftTest, ItIsPaidOnlyWhenCollectedAndOnlyOnce)
{
    ReachLevel12();
    // Read before the gift opens, so the checks after the relaunch and after collecting compare
    // with the same balance.
    const int coins = UserProfile::Instance()->Coin();
    player.Tap("Play");
    player.Expect("Welcome gift");
    // Quitting on the gift neither pays it nor loses it.
    device.Close();
    device.Launch();
    device.Wait(5);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::FirstTimeReward), 0);

    player.Tap("Play");
    player.Tap("Collect");
    device.Wait(3);
    player.ExpectNo("Welcome gift");
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 720);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::FirstTimeReward), 1);

    player.Tap("Home");
    device.Wait(3);
    player.Tap("Play");
    device.Wait(3);
    player.ExpectNo("Welcome gift");
}

} // namespace
} // namespace quorvel
