/*
 * Plays the daily challenge and checks what hangs on the calendar: which day a puzzle belongs to,
 * how long a won day stays done, and when the star collection starts afresh. The tests move the
 * clock with PassMidnight or SkipTime and then compare profile values, preferences, or the lines
 * the fake features told. Calling features.Take() just before the step under test drops the
 * earlier lines, so an exact list can be expected after it.
 */
#include "PlayTest.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Daily = PlayTest;

TEST_F(Daily, AFreshChallengeShowsOneLetterAndItsButterflyIsCaughtWithThatWord)
{
    Play(GameMode::DailyChallenge);
    int w = -1;
    int c = -1;
    Core().GetPositionButterFly(w, c);
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(Board().IsCharacterIsShow(w, 0));
    EXPECT_EQ(HiddenTiles(), Board().GetTotalCell() - 1);

    Swipe(Words().at(w));
    RunFor(3);
    EXPECT_EQ(Core().GetNumberStarInDailyChallengeLevel(), 1);
    EXPECT_EQ(features.Count("Quests.Butterfly"), 1);
    EXPECT_FALSE(Board().IsHasButterflyDailyChallenge()) << "The next one sits on a hidden letter";
}

TEST_F(Daily, APuzzleOvertakenByMidnightIsNotSavedAsTodays)
{
    Play(GameMode::DailyChallenge);
    const std::vector<std::string> yesterdays = Words();
    features.Take();
    PassMidnight();
    EXPECT_THAT(features.Take(), ElementsAre("Hub.DCGameOver(false)", "Hub.OnNewDate()"));
    Swipe(BonusWord());
    Swipe(Words().back());

    Relaunch();
    Play(GameMode::DailyChallenge);
    EXPECT_NE(Words(), yesterdays);
    EXPECT_FALSE(Core().GetLevelStatistic().IsResume);
    EXPECT_THAT(Core().FoundBonusWords(), IsEmpty());
}

TEST_F(Daily, APuzzleWonAfterMidnightStaysItsOwnDays)
{
    Play(GameMode::DailyChallenge);
    // The day is read before midnight, because the win has to be booked under the puzzle's own day
    // and not under the day on the clock.
    const DailyDay yesterday = Core().DayDailyChallenge();
    PassMidnight();
    WinLevel();

    EXPECT_THAT(Profile().DailyChallengeCompleted(), ElementsAre(yesterday.Number));
    EXPECT_EQ(Core().GetLevelTracking(), 100'000 + yesterday.Tracking);
    EXPECT_FALSE(Core().IsDoneDailyChallengeToday);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IsCompletedDCToday), 0);
}

TEST_F(Daily, AWonDayIsDoneUntilMidnightAndIsNotReportedAsAbandoned)
{
    Play(GameMode::DailyChallenge);
    WinLevel();
    Relaunch();
    EXPECT_TRUE(Core().IsDoneDailyChallengeToday);

    features.Take();
    PassMidnight();
    EXPECT_FALSE(Core().IsDoneDailyChallengeToday);
    EXPECT_THAT(features.Take(), ElementsAre("Hub.OnNewDate()"));
}

TEST_F(Daily, ANewMonthResetsTheStarsButKeepsThePictures)
{
    // Five stars finish the first picture and three remain, so both counters are above zero before
    // the month changes and the zero sum below shows that both were reset.
    Core().AddDCStar(5);
    Core().AddDCStar(3);
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_EQ(Profile().NumberStarCollection(), 3);

    engine->SkipTime(TimeSpan::FromDays(30));
    Step();
    EXPECT_EQ(Profile().CurrentPictureCollection() + Profile().NumberStarCollection(), 0);
    EXPECT_THAT(Profile().IndexImgCollection(), ElementsAre(0));
}

TEST_F(Daily, TheSameMonthOfALaterYearIsANewMonth)
{
    Core().AddDCStar(3);
    // After 365 days the month has the same number but another year, so comparing month numbers
    // alone would keep the 3 stars.
    engine->SkipTime(TimeSpan::FromDays(365));
    Step();
    EXPECT_EQ(Profile().NumberStarCollection(), 0);
}

} // namespace
} // namespace quorvel
