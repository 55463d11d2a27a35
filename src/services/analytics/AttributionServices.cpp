/*
 * Turns game and service events into milestone tokens and revenue reports sent through the
 * platform's analytics. StartInit hooks up the handlers and counts the app start; from then on the
 * events drive the reporting until Destroy drops the subscriptions. What has already been reported
 * is kept in preferences rather than in members, so one-time milestones hold across runs. Play
 * time and coins go through FirstDayCount, while finished games are compared directly with the
 * profile's count.
 */
#include "services/analytics/AttributionServices.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "services/support/FirstDayCount.h"

#include <algorithm>
#include <limits>

namespace quorvel {
namespace {

// A preference key, unlike the constants below, which are the tokens sent out. Renaming it would
// run the catch-up for 12, 13 and 20 games once more for players who already had it.
constexpr auto OldUserFinishGameCloudV220Key = "OldUserFinishGameCloudV220Key";
constexpr auto loyal_users = "n5kwzt";
constexpr auto finish_5th_games = "r3hbxk";
constexpr auto finish_10th_games = "q3mzkd";
constexpr auto purchased_iap = "g5tdxq";
constexpr auto d0_600s_played = "c8zvnu";
constexpr auto d0_900s_played = "d9kvlt";
constexpr auto d0_1200s_played = "x8rtbe";
constexpr auto d0_1500s_played = "f9qwbz";
constexpr auto d0_1800s_played = "p7bkcd";
constexpr auto d0_2100s_played = "j3wqzn";
constexpr auto d0_2400s_played = "z6cpmq";
constexpr auto d0_2700s_played = "h2wnqc";
constexpr auto d0_3000s_played = "s4mvhe";
constexpr auto d0_3300s_played = "e2hkwm";
constexpr auto finish_12th_games = "k2ntjx";
constexpr auto finish_13th_games = "u7gqmc";
constexpr auto finish_20th_games = "y8dmqv";
constexpr auto d0_1000coins_earned = "m6tqfa";
constexpr auto d0_1500coins_earned = "b4xrpz";

/// The first-day play time, in seconds: 600, then every 300 up to 3300.
constexpr int PlayThresholds[] = {600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300};
// Parallel to PlayThresholds: one milestone index serves both, so index 2 means 1200 seconds and
// d0_1200s_played. Entries must be added or removed at the same place in both arrays.
constexpr const char* PlayTokens[] = {d0_600s_played,  d0_900s_played,  d0_1200s_played, d0_1500s_played,
                                      d0_1800s_played, d0_2100s_played, d0_2400s_played, d0_2700s_played,
                                      d0_3000s_played, d0_3300s_played};
constexpr int CoinThresholds[] = {1000, 1500};
// Parallel to CoinThresholds in the same way: index 1 stands for 1500 coins.
constexpr const char* CoinTokens[] = {d0_1000coins_earned, d0_1500coins_earned};

} // namespace

void AttributionServices::SetupConfig()
{
    // A missing file becomes an Error, so it takes the same path as text that does not parse: the
    // token stays null and appToken ends up empty.
    const auto text = Resources::LoadText("services/attribution");
    Result<Json> json = text ? Json::Parse(*text) : Error{"missing"};
    const std::string* token = json ? (*json)["appToken"].AsText() : nullptr;
    appToken = token ? *token : std::string();
    Log::Info("[Attribution] Log level: suppressed");
}

void AttributionServices::StartInit()
{
    // The subscriptions below are tied to this Lifetime, so a second call replaces the former set
    // instead of doubling the handlers.
    tracking = std::make_unique<Lifetime>();
    ServiceE().OnLogRevenueAttribution.Add(
        *tracking, [this](const std::string& product, float revenue, const std::string& currency,
                          const std::string& id) { LogRevenue(product, revenue, currency, id); });
    ServiceE().OnTrackAdRevenueAttribution.Add(*tracking,
                                               [this](const AdRevenue& revenue) { TrackAdRevenue(revenue); });
    GameE().OnGameOverOpen.Add(*tracking, [this] { OnGameOverOpened(); });
    GameE().EarnCoin.Add(*tracking, [this](int amount) { OnHandleEarnCoin(amount); });
    // The handler ignores the event's flag and passes on the seconds alone, so both states of the
    // flag add play time.
    GameE().OnPauseGame.Add(*tracking, [this](bool, int seconds) { HandleEngagementSecond(seconds); });
    TrackLoyalUsers();
    Log::Info("[Attribution] Started");
}

void AttributionServices::Destroy()
{
    tracking.reset();
}

bool AttributionServices::IsServiceAvailable()
{
    // Both events need a handler. LogRevenue drops the purchase when either has none; milestones
    // and ad revenue go out without this check.
    return ServiceE().TrackEvent.HasHandlers() && ServiceE().TrackEventNoParam.HasHandlers();
}

void AttributionServices::TrackEventNoParam(const std::string& token)
{
    Platform().analytics->LogEvent("attribution", {{"token", token}});
}

void AttributionServices::LogRevenue(const std::string& productId, float revenue, const std::string& currency,
                                     const std::string& transactionId)
{
    if (!IsServiceAvailable())
        return;
    Platform().analytics->LogEvent("attribution", {{"token", std::string(purchased_iap)},
                                                   {"revenue", double{revenue}},
                                                   {"currency", currency},
                                                   {"transaction_id", transactionId},
                                                   {"product_id", productId}});
}

void AttributionServices::TrackAdRevenue(const AdRevenue& revenue)
{
    // The currency is fixed, so the amount has to be in US dollars already; nothing here converts
    // it.
    Platform().analytics->LogEvent("attribution_ad_revenue", {{"source", std::string("house_ads")},
                                                              {"revenue", revenue.Revenue},
                                                              {"currency", std::string("USD")},
                                                              {"ad_network", revenue.NetworkName},
                                                              {"ad_unit", revenue.AdUnitId},
                                                              {"placement", revenue.Placement}});
}

// Counts app starts up to the third, which sends loyal_users once: a stored 2 becomes 3, passes
// the test and sets LoyalUsers. From then on the early return also stops the counting.
void AttributionServices::TrackLoyalUsers()
{
    if (Preferences::GetInt(PlayerPrefKey::LoyalUsers) > 0)
        return;
    // A damaged save's count stays at the top rather than wrap.
    const int opened =
        std::min(Preferences::GetInt(PlayerPrefKey::NumberOpenGame), std::numeric_limits<int>::max() - 1) + 1;
    Preferences::SetInt(PlayerPrefKey::NumberOpenGame, opened);
    if (opened > 2) {
        TrackEventNoParam(loyal_users);
        Preferences::SetInt(PlayerPrefKey::LoyalUsers, 1);
    }
}

// Reports finished games in two ways: a one-time catch-up for counts already past a milestone, and
// the switch for a count exactly on one. The strict comparisons keep the two from sending the same
// token in one call. A first call with 12 games sends the 5th and 10th tokens from the catch-up
// and the 12th from the switch.
void AttributionServices::OnGameOverOpened()
{
    Ref<UserProfile> profile = UserProfile::Instance();
    const int games = profile ? profile->NumberGame() : 0;
    if (Preferences::GetInt(PlayerPrefKey::OldUserFinishGame) <= 0) {
        if (games > 5)
            TrackEventNoParam(finish_5th_games);
        if (games > 10)
            TrackEventNoParam(finish_10th_games);
        Preferences::SetInt(PlayerPrefKey::OldUserFinishGame, 1);
    }
    // Has its own flag, so players whose catch-up for 5 and 10 games is already done still get
    // this one.
    if (Preferences::GetInt(OldUserFinishGameCloudV220Key) <= 0) {
        if (games > 12)
            TrackEventNoParam(finish_12th_games);
        if (games > 13)
            TrackEventNoParam(finish_13th_games);
        if (games > 20)
            TrackEventNoParam(finish_20th_games);
        Preferences::SetInt(OldUserFinishGameCloudV220Key, 1);
    }
    switch (games) {
    case 5: return TrackEventNoParam(finish_5th_games);
    case 10: return TrackEventNoParam(finish_10th_games);
    case 12: return TrackEventNoParam(finish_12th_games);
    case 13: return TrackEventNoParam(finish_13th_games);
    case 20: return TrackEventNoParam(finish_20th_games);
    default: return;
    }
}

void AttributionServices::OnHandleEarnCoin(int)
{
    // The coins earned are the game's own count, kept by the tracking.
    const FirstDayCount coins{coin_earn_key_attribution, is_tracking_coin_earn_key_attribution, CoinThresholds};
    // The preference holds a running total, hence Reach; HandleEngagementSecond has an increment
    // and uses Add.
    coins.Reach(Preferences::GetInt("coin_earn_key"), [this](std::size_t milestone) {
        TrackEventNoParam(CoinTokens[milestone]);
        return true;
    });
}

void AttributionServices::HandleEngagementSecond(int seconds)
{
    const FirstDayCount played{engagement_second_key_attribution, is_tracking_engagement_second_key_attribution,
                               PlayThresholds};
    played.Add(seconds, [this](std::size_t milestone) {
        TrackEventNoParam(PlayTokens[milestone]);
        return true;
    });
}

} // namespace quorvel
