// Play itself: levels and the daily challenge, screens and buttons, ratings, timed steps, saved progress, daily
// rewards, the comeback gift, the level-set variant, and the first-day and game-count milestones.

#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/play/LevelStatistic.h"
#include "game/profile/UserProfile.h"
#include "services/support/FirstDayCount.h"
#include "services/support/NativeHelper.h"
#include "services/tracking/TrackingMgr.h"
#include "utils/timing/CustomStopwatch.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

// The coin and engagement names come in pairs, one for the amount and one for the stage, and each
// pair is handed to a FirstDayCount together. The two catch-up names each hold a flag: 0 until
// that catch-up has run, then 1.
constexpr auto CoinEarnKey = "coin_earn_key";
constexpr auto CoinStageKey = "is_tracking_coin_earn_key";
constexpr auto EngagementSecondKey = "engagement_second_key";
constexpr auto EngagementStageKey = "is_tracking_engagement_second_key";
constexpr auto FinishGameCatchUpKey = "OldUserFinishGameCloudKey";
constexpr auto FinishGameCatchUpV220Key = "OldUserFinishGameCloudV220Key";

// With no profile the count is 0. GAME_OVER is then still sent, with game_number 0, and no finish
// milestone can match, since the lowest is 3.
int NumberGame()
{
    Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->NumberGame() : 0;
}

int NumberDailyChallengeCompleted()
{
    Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->NumberDailyChallengeCompleted() : 0;
}

/// The first-day milestones of coins earned and of seconds played.
constexpr int CoinThresholds[] = {965, 1000, 1500};
// Read with the index of a threshold in CoinThresholds, so both arrays must keep the same length
// and order: index 1 is 1000 coins and sends d0_1000Coins_Earned.
constexpr const char* CoinEvents[] = {"d0_965Coins_Earned", "d0_1000Coins_Earned", "d0_1500Coins_Earned"};
constexpr int PlayThresholds[] = {600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300};

} // namespace

void TrackingMgr::InitTrackingGameplayStat()
{
    // The group holds its Lifetime through a unique_ptr, so this reference stays good when later
    // groups make the vector grow. Everything subscribed with it goes when TearDown clears the
    // groups.
    Lifetime& owner = AddGroup("GameplayStat");
    GameEvents& game = GameE();

    game.GameStart.Add(owner, [](int level) { Send("START_GAME", {{"level", level}}); });
    game.GameOver.Add(owner, [](const LevelStatistic& statistic) {
        Send("GAME_OVER", {{"level", statistic.Level},
                           {"incorrect_attempt", statistic.InCorrectWordCount},
                           {"timestamp_start", statistic.TimeStampStart},
                           {"duration_on_screen", statistic.TimeSpent},
                           {"game_number", NumberGame()}});
    });
    game.DCGameStart.Add(owner, [](int level) { Send("START_DAILY_CHALLENGE", {{"level", level}}); });
    game.DCGameOver.Add(owner, [](const LevelStatistic& statistic, bool completed) {
        Ref<GameCore> core = GameCore::Instance();
        const int day = core ? core->LevelDailyChallengeTracking() : 0;
        // The day is shifted into a range of its own, and the outcome moves it by one: day 12 is
        // sent as 100012 when completed and as 100011 when not. Without a GameCore the day counts
        // as 0.
        Send("END_DAILY_CHALLENGE", {{"level", day + (completed ? 100000 : 99999)},
                                     {"incorrect_attempt", statistic.DCInCorrectWordCount},
                                     {"timestamp_start", statistic.DCTimeStampStart},
                                     {"duration_on_screen", statistic.DCTimeSpent},
                                     {"complete", completed ? 1 : 0},
                                     {"challenge_number", NumberDailyChallengeCompleted()}});
    });
    game.ScreenView.Add(owner, [](const std::string& screen) {
        Send("screen_view", {{"screen_name", screen}, {"screen_class", screen}});
    });
    game.ButtonTap.Add(owner, [](const std::string& button) { Send("select_content", {{"content_type", button}}); });
    game.GameRating.Add(owner, [](int stars) { Send("RATING", {{"RATE", fmt::format("IDs_star{0}", stars)}}); });
    game.OnViewDictionaryFrom.Add(owner, [](const std::string& wordType) {
        // The hub passes no time with this event, so the moment of handling it is taken as the
        // start.
        Send("DICTIONARY_USE", {{"word_type", wordType}, {"timestamp_start", StatisticHelper::GetUnixTime()}});
    });
    game.TrackingTimeElapsed.Add(owner, [](const std::string& process, const CustomUtils::CustomStopwatch& watch) {
        Send("TIME_ELAPSED", {{"process_name", process},
                              {"time_elapsed", watch.ElapsedInGame()},
                              {"time_minimize", watch.ElapsedMinimize()}});
    });
    game.TrackingSaveprogressSuccess.Add(owner, [](LoginType type) {
        Send("SAVE_PROGRESS_SUCCESS", {{"acc_type", type == LoginType::Facebook ? "fb_acc" : "apple_id"}});
    });
    game.TrackingSaveprogressMulti.Add(owner, [] { Send("SAVE_PROGRESS_MULTI"); });
    game.COLLECT_DAILY_REWARD.Add(owner, [](const std::string& rewardId, int streak) {
        Send("COLLECT_DAILY_REWARD", {{"reward_id", rewardId}, {"streak_count", streak}});
    });
    game.COLLECT_30DAY_REWARD.Add(owner, [](const std::string& rewardId) {
        Send("COLLECT_30DAY_REWARD", {{"reward_id", rewardId}});
    });

    // These three handlers call members, so they capture this. That holds because their owner sits
    // in groups, a member of the same object, and TearDown releases it.
    game.EarnCoin.Add(owner, [this](int amount) { HandleEarnCoin(amount); });
    // The flag of the event is ignored: the seconds are added whichever way it is set.
    game.OnPauseGame.Add(owner, [this](bool, int seconds) { HandleEngagementSecond(seconds); });
    game.OnGameOverOpen.Add(owner, [this] { HandleGameOverOpen(); });

    // Done once, as the group is set up. If nobody has bound SetUserProperty by then, the country
    // is skipped here and not tried again by this class.
    if (ServiceE().SetUserProperty.HasHandlers())
        ServiceE().SetUserProperty(GameSettings::UserProperty_Country, NativeHelper::GetCountry());
}

void TrackingMgr::InitTrackingGetComebackGift()
{
    GameE().OnGetComebackGift.Add(AddGroup("GetComebackGift"), [](int days) {
        Send("GET_COMEBACK_GIFT", {{"inactive_days_count", days}});
    });
}

void TrackingMgr::InitTrackingABTLevel()
{
    GameE().OnABTLevelSetVariantChange.Add(
        AddGroup("ABTLevel"), [](int levelSet, const std::string& from, const std::string& to, int times) {
            Send("ABT_CHANGE_VARIANT", {{"level_id", levelSet}, {"from", from}, {"to", to}, {"times_change", times}});
        });
}

void TrackingMgr::HandleEarnCoin(int amount)
{
    // The counter is built anew on each call, so nothing can carry over in the object itself; it
    // works from the two preference names and the thresholds.
    const FirstDayCount coins{CoinEarnKey, CoinStageKey, CoinThresholds};
    coins.Add(amount, [](std::size_t milestone) {
        Send(CoinEvents[milestone]);
        // True is returned even if Send dropped the event because the service was unavailable, so
        // a coin milestone is not held back for a later try.
        return true;
    });
}

void TrackingMgr::HandleEngagementSecond(int seconds)
{
    const FirstDayCount played{EngagementSecondKey, EngagementStageKey, PlayThresholds};
    played.Add(seconds, [](std::size_t milestone) {
        // Unlike the coins, play time waits for the service: the milestone is reported at a later pause.
        if (!IsServiceAvailable())
            return false;
        // The name is built from the threshold itself, so a new entry in PlayThresholds needs no
        // second table: index 2 gives d0_1200s_played.
        Send(fmt::format("d0_{0}s_played", PlayThresholds[milestone]));
        return true;
    });
}

void TrackingMgr::HandleGameOverOpen()
{
    // This check must come before the catch-up. Otherwise the flags would be set to 1 while Send
    // dropped the events, and the catch-up would not run again.
    if (!IsServiceAvailable())
        return;
    const int games = NumberGame();
    const auto catchUp = [games](const char* key, std::initializer_list<int> counts) {
        if (Preferences::GetInt(key) != 0)
            return;
        // The comparison is strict because an exact match belongs to the loop at the end. A first
        // run at 10 games sends 3 and 5 from here and 10 from there; with >= the 10 would go out
        // twice.
        for (const int n : counts)
            if (games > n)
                Send(fmt::format("finish_{0}th_games", n));
        // Set even if no count was passed. A new player at 1 game uses up the catch-up at once,
        // and later milestones come from the exact matches.
        Preferences::SetInt(key, 1);
    };
    catchUp(FinishGameCatchUpKey, {3, 5, 10, 50, 60, 70});
    // These counts have a flag of their own, so a player whose first catch-up is already done
    // still gets them. Adding counts to a list whose flag is set would send nothing for that
    // player.
    catchUp(FinishGameCatchUpV220Key, {12, 13, 20});
    // This list joins both catch-up lists, so a count added to one of them belongs here too.
    for (const int n : {3, 5, 10, 12, 13, 20, 50, 60, 70})
        if (games == n)
            Send(fmt::format("finish_{0}th_games", n));
}

} // namespace quorvel
