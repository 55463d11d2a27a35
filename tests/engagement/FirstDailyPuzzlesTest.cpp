#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"

namespace quorvel {
namespace {

using FirstDailyPuzzlesTest = GameTest;

/// A new player, from the first gift to the first picture won, whatever stars the seed's puzzles bring each day.
TEST_F(FirstDailyPuzzlesTest, FromTheFirstGiftToTheFirstPicture)
{
    device.Wait(5);
    UserProfile& profile = *UserProfile::Instance();
    std::vector<int> wins;
    GameE().OnDailyChallengeWin.Add(owner, [&](int stars) { wins.push_back(stars); });
    int butterflies = 0;
    GameE().DCGameOver.Add(owner, [&](const LevelStatistic&, bool isWon) {
        if (isWon && butterflies == 0)
            butterflies = GameCore::Instance()->GetNumberStarInDailyChallengeLevel();
    });

    PlayLevels(player, 12);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::FirstTimeReward), 1);
    player.Tap("Next");
    device.Wait(3);
    PlayTheFirstDailyPuzzle(player);
    device.Wait(6);
    // The first word of the lesson carries a butterfly; the stars of the win reach the picture.
    EXPECT_GT(butterflies, 0);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(profile.NumberStarCollection(), wins[0]);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TutDaily4), 1);

    // Each later day, until the stars complete the month's first picture.
    for (int day = 2; day <= 12 && profile.CurrentPictureCollection() == 0; ++day) {
        player.Tap("Close");
        device.Wait(3);
        if (Sight().Find("Home"))
            player.Tap("Home");
        device.Wait(3);
        CollectDailyReward(player);
        device.SkipDays(1);
        device.Wait(3);
        player.Tap("Daily");
        SolveLevel(player);
        device.Wait(8);
        EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TutDaily5), 0) << "before the first picture, on day " << day;
    }
    ASSERT_EQ(profile.CurrentPictureCollection(), 1);
    EXPECT_EQ(profile.IndexImgCollection(), std::vector{0});
    player.Expect("Browse your photo");
    player.Tap("Continue");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TutDaily5), 1);
    player.Tap("Collection");
    player.Tap("CollectionPicture");
}

} // namespace
} // namespace quorvel
