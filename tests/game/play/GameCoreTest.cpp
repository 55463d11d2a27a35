/*
 * Drives the running game core through the hub, the pointer and a skipped clock, and looks at what
 * it tells the ports, what it counts and what it resets. Each case starts from the world its
 * fixture has launched and reads the result from the core or from the lines the fakes have
 * recorded. Those lines pile up until they are taken, so a case takes them first where older ones
 * would spoil the comparison.
 */
#include "PlayTest.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/PauseGameWhenActive.h"
#include "platform/Platform.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;

using Controller = PlayTest;

TEST_F(Controller, TheLevelRestsUntilTheLastPausingViewIsGone)
{
    Play(1);
    features.Take();
    SceneObject& first = Core().Object().AddChild<PauseGameWhenActive>("First").Object();
    SceneObject& second = Core().Object().AddChild<PauseGameWhenActive>("Second").Object();
    // Read before the step in which the views start the pause, so even that frame may add no time.
    const float timeSpent = Core().GetLevelStatistic().TimeSpent;
    Step();
    // One view is switched off and the other destroyed. Both ways out count, but two views still
    // make one pause and one resume on the hub.
    first.SetActive(false);
    Swipe("WHO");
    EXPECT_EQ(Core().GetLevelStatistic().TimeSpent, timeSpent);

    second.Destroy();
    Step(3);
    EXPECT_THAT(features.Take(), ElementsAre("Hub.OnPauseGame(true, 0)", "Hub.OnPauseGame(false, 0)"));
    EXPECT_GT(Core().GetLevelStatistic().TimeSpent, timeSpent);
}

TEST_F(Controller, ASecondLockKeepsWhatTheFirstWillPutBack)
{
    GameSettings::InputLocked = InputType::BulleyesBooster;
    GameE().OnLockInput();
    // If each lock simply stored the current value, this one would store Locked, and the release
    // would bring that back instead of BulleyesBooster.
    GameE().OnLockInput();
    EXPECT_EQ(GameSettings::InputLocked, InputType::Locked);
    GameE().OnReleaseInput();
    EXPECT_EQ(GameSettings::InputLocked, InputType::BulleyesBooster);
}

TEST_F(Controller, ForegroundSecondsAreCountedOnlyOnTheFirstDay)
{
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    const auto visit = [&](float seconds) {
        engine->SetPaused(false);
        RunFor(seconds);
        engine->SetPaused(true);
        return features.Take();
    };
    engine->SetPaused(true);
    EXPECT_THAT(visit(3.5f), testing::Contains("Hub.OnPauseGame(true, 3)"));
    engine->SkipTime(TimeSpan::FromDays(1));
    // The first visit of 3.5 seconds is told as 3. The 5.5 seconds of the next day add nothing, so
    // the total is still told as 3.
    EXPECT_THAT(visit(5.5f), testing::Contains("Hub.OnPauseGame(true, 3)"));
}

TEST_F(Controller, AChangeOfNetworkIsReportedOnce)
{
    struct Offline : Reachability {
        bool IsReachable() const override { return false; }
    };
    std::vector<InternetState> states;
    GameE().OnInternetStateChanged.Add(owner, [&](InternetState state) { states.push_back(state); });
    // Two seconds online must leave the list empty, and three seconds offline must add a single
    // entry, however often the state is looked at.
    RunFor(2);
    Platform().reachability = std::make_shared<Offline>();
    RunFor(3);
    EXPECT_THAT(states, ElementsAre(InternetState::DISCONNECTED));
}

TEST_F(Controller, TheDaysCountersRollOverAtTheNextStartAndNotAtMidnight)
{
    Core().ShowAdsABT(true);
    Core().WatchedAdsAfterShopCloseDone();
    Relaunch();
    PassMidnight();
    // The launch and the relaunch make two sessions, and each of the two ad counters stands at 1.
    // Midnight alone leaves them so; the next start then begins again with session 1.
    EXPECT_EQ(Core().TotalSessionInDay, 2);
    EXPECT_EQ(Core().TotalAdsCapColdStartPerDay + Core().TotalRewardedAdsInShopPerDay, 2);

    Relaunch();
    EXPECT_EQ(Core().TotalSessionInDay, 1);
    EXPECT_EQ(Core().TotalAdsCapColdStartPerDay + Core().TotalRewardedAdsInShopPerDay, 0);
}

TEST_F(Controller, TheRatingIsOfferedAfterLevel20AndThenWeeklyUntilItIsGiven)
{
    const auto offersAt = [&](int level, int daysLater) {
        engine->SkipTime(TimeSpan::FromDays(daysLater));
        features.Take();
        Play(level);
        return features.Count("Views.Rating");
    };
    EXPECT_EQ(offersAt(20, 0), 0);
    EXPECT_EQ(offersAt(21, 0), 1);
    // Six days after the offer at level 21 are too few, and one more makes the week. The last call
    // waits a full week too, so the stored flag alone holds the offer back.
    EXPECT_EQ(offersAt(22, 6), 0);
    EXPECT_EQ(offersAt(23, 1), 1);
    Preferences::SetInt(PlayerPrefKey::IsShowRatingGame, 1);
    EXPECT_EQ(offersAt(24, 7), 0);
}

} // namespace
} // namespace quorvel
