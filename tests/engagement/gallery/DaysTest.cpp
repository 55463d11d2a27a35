#include "engagement/gallery/DailyChallengeGallery.h"
#include "engagement/gallery/DailyPlayerTest.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

constexpr int December = 11;

/// A player at level 20, past the daily lessons, a few days before the year ends.
class DaysTest : public DailyPlayerTest {
protected:
    DaysTest() : DailyPlayerTest({2027, 12, 29, 10}) {}

    static const GameCore& Core() { return *GameCore::Instance(); }

    /// From the home screen: today's puzzle, won, and back home through the gallery.
    void PlayToday()
    {
        CloseRaceIntro();
        player.Tap("Daily");
        SolveLevel(player);
        player.Expect(Upper(Time::Today().ToString("MMM")));
        device.Wait(10);
        player.Tap("Close");
        device.Wait(3);
        DeclineOffer(player);
        player.Tap("Home");
        device.Wait(3);
        CollectDailyReward(player);
    }

    /// From Thursday the week's word race is on and introduces itself at home, once its pictures have come, and the
    /// tournament that ended at midnight offers its prize: each is answered, in the order they come.
    void CloseRaceIntro()
    {
        device.Wait(3);
        CollectDailyReward(player);
        for (int popup = 0; popup < 2; ++popup) {
            if (Sight().Find("Start race")) {
                player.Tap("Close");
                device.Wait(2);
            } else if (Sight().Shows("Claim your prizes")) {
                player.Tap("Collect");
                device.Wait(2);
                // The final table shows while the next tournament is set up.
                player.Tap("Close");
                device.Wait(2);
            }
        }
    }

    void NextDay()
    {
        device.SkipDays(1);
        device.Wait(3);
    }

    static std::string Upper(std::string text)
    {
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return text;
    }
};

TEST_F(DaysTest, EveryDayAcrossTheYearsEndUnlocksAndStartsTheNewMonth)
{
    // A star short of December's first picture, on the 29th.
    Profile().NumberStarCollection() = 4;
    const int coins = Profile().Coin();
    for (int day = 29; day <= 31; ++day) {
        PlayToday();
        if (day < 31)
            NextDay();
    }
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_THAT(Profile().IndexImgCollection(), testing::ElementsAre(December * 4));
    EXPECT_GE(Profile().Coin(), coins + 25);

    NextDay();
    ASSERT_EQ(Time::Today().Year(), 2028);
    ASSERT_EQ(Time::Today().Month(), 1);
    // January starts at its first picture, with only the stars won this year.
    EXPECT_EQ(Profile().CurrentPictureCollection(), 0);
    EXPECT_EQ(Profile().NumberStarCollection(), 0);
    PlayToday();
    EXPECT_EQ(Profile().CurrentPictureCollection(), 0);
    EXPECT_LE(Profile().NumberStarCollection(), 3);
    EXPECT_THAT(Profile().IndexImgCollection(), testing::ElementsAre(December * 4));
    player.Tap("Daily");
    player.Expect("JANUARY");
}

TEST_F(DaysTest, AHalfDonePuzzleIsResumedThatDayAndGoneTheNext)
{
    player.Tap("Daily");
    device.Wait(3);
    const std::string word = Core().CurrentLevel().Words.front();
    player.Swipe(word);
    device.Wait(2);
    const auto found = Core().GetRevealedWords();
    ASSERT_FALSE(found.empty());
    player.Tap("Home");
    device.Wait(3);
    player.Tap("Close");
    device.Wait(3);

    player.Tap("Daily");
    device.Wait(3);
    EXPECT_EQ(Core().GetRevealedWords(), found);
    player.Tap("Home");
    device.Wait(3);
    player.Tap("Close");
    device.Wait(3);

    NextDay();
    CloseRaceIntro();
    player.Tap("Daily");
    device.Wait(3);
    EXPECT_TRUE(Core().GetRevealedWords().empty());
}

} // namespace
} // namespace quorvel
