#include "services/analytics/AttributionServices.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"

#include <algorithm>
#include <limits>

namespace quorvel {
namespace {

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
/// The first-day play-time tokens, by threshold: 600 s, then every 300 s up to 3000 s.
constexpr const char* PlayTokens[] = {d0_600s_played,  d0_900s_played,  d0_1200s_played,
                                      d0_1500s_played, d0_1800s_played, d0_2100s_played,
                                      d0_2400s_played, d0_2700s_played, d0_3000s_played};
constexpr auto d0_3300s_played = "e2hkwm";
constexpr auto finish_12th_games = "k2ntjx";
constexpr auto finish_13th_games = "u7gqmc";
constexpr auto finish_20th_games = "y8dmqv";
constexpr auto d0_1000coins_earned = "m6tqfa";
constexpr auto d0_1500coins_earned = "b4xrpz";

/// Whether the first day since the first start is over; nothing when that start was never written.
std::optional<bool> IsFirstDayOver()
{
    const auto firstLaunch = DateTime::Parse(Preferences::GetString(PlayerPrefKey::DateFirstLaunch));
    if (!firstLaunch)
        return std::nullopt;
    return (Time::Now() - *firstLaunch).TotalSeconds() >= 24 * 3600;
}

} // namespace

void AttributionServices::SetupConfig()
{
    const auto text = Resources::LoadText("services/attribution");
    Result<Json> json = text ? Json::Parse(*text) : Error{"missing"};
    const std::string* token = json ? (*json)["appToken"].AsText() : nullptr;
    appToken = token ? *token : std::string();
    Log::Info("[Attribution] Log level: suppressed");
}

void AttributionServices::StartInit()
{
    tracking = std::make_unique<Lifetime>();
    ServiceE().OnLogRevenueAttribution.Add(
        *tracking, [this](const std::string& product, float revenue, const std::string& currency,
                          const std::string& id) { LogRevenue(product, revenue, currency, id); });
    ServiceE().OnTrackAdRevenueAttribution.Add(*tracking,
                                               [this](const AdRevenue& revenue) { TrackAdRevenue(revenue); });
    GameE().OnGameOverOpen.Add(*tracking, [this] { OnGameOverOpened(); });
    GameE().EarnCoin.Add(*tracking, [this](int amount) { OnHandleEarnCoin(amount); });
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
    Platform().analytics->LogEvent("attribution_ad_revenue", {{"source", std::string("house_ads")},
                                                              {"revenue", revenue.Revenue},
                                                              {"currency", std::string("USD")},
                                                              {"ad_network", revenue.NetworkName},
                                                              {"ad_unit", revenue.AdUnitId},
                                                              {"placement", revenue.Placement}});
}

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

void AttributionServices::OnHandleEarnCoin(int amount)
{
    int stage = Preferences::GetInt(is_tracking_coin_earn_key_attribution);
    if (stage > 1)
        return;
    int total = Preferences::GetInt(coin_earn_key_attribution) + amount;
    if (total != Preferences::GetInt("coin_earn_key"))
        total = Preferences::GetInt("coin_earn_key");
    Preferences::SetInt(coin_earn_key_attribution, total);
    const std::optional<bool> over = IsFirstDayOver();
    if (!over)
        return;
    if (*over) {
        Preferences::SetInt(is_tracking_coin_earn_key_attribution, 2);
        return;
    }
    if (stage <= 0 && total >= 1000) {
        TrackEventNoParam(d0_1000coins_earned);
        Preferences::SetInt(is_tracking_coin_earn_key_attribution, stage = 1);
    }
    if (total >= 1500) {
        TrackEventNoParam(d0_1500coins_earned);
        Preferences::SetInt(is_tracking_coin_earn_key_attribution, 2);
    }
}

void AttributionServices::HandleEngagementSecond(int seconds)
{
    const int stage = Preferences::GetInt(is_tracking_engagement_second_key_attribution);
    if (stage > 9)
        return;
    const int total = Preferences::GetInt(engagement_second_key_attribution) + seconds;
    Preferences::SetInt(engagement_second_key_attribution, total);
    const std::optional<bool> over = IsFirstDayOver();
    if (!over)
        return;
    if (*over) {
        Preferences::SetInt(is_tracking_engagement_second_key_attribution, 10);
        return;
    }
    static constexpr int Thresholds[] = {600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000};
    for (int k = 1; k <= 9; ++k) {
        if (stage < k && total >= Thresholds[k - 1]) {
            TrackEventNoParam(PlayTokens[k - 1]);
            Preferences::SetInt(is_tracking_engagement_second_key_attribution, k);
        }
    }
    if (total >= 3300) {
        TrackEventNoParam(d0_3300s_played);
        Preferences::SetInt(is_tracking_engagement_second_key_attribution, 10);
    }
}

} // namespace quorvel
