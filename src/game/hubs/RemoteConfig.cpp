/*
 * Answers configuration lookups from a bound service, or from a table of built-in defaults while
 * none is bound. RemoteValue chooses anew on each call, so a service bound later takes over from
 * then on. The two Of overloads make the table's entries and differ in how many readings they
 * fill.
 */
#include "game/hubs/RemoteConfig.h"

#include "game/GameSettings.h"
#include "game/hubs/ServiceEvents.h"

namespace quorvel {

// Fills all four readings, and any nonzero number counts as true: -1 gives true, -1.0, -1 and
// "-1".
IConfigValue IConfigValue::Of(int number)
{
    return {number != 0, static_cast<double>(number), number, std::to_string(number)};
}

// The text is not parsed, so "5" still reads as false and 0 elsewhere.
IConfigValue IConfigValue::Of(std::string_view text)
{
    return {.StringValue = std::string(text)};
}

const OrderedMap<std::string, IConfigValue>& RemoteDefaults()
{
    using namespace GameSettings;
    // Built on the first call and kept, so the returned reference stays valid.
    static const OrderedMap<std::string, IConfigValue> defaults{
        {"android_turn_off_loop_bundle", IConfigValue::Of(0)},
        {"turn_on_adaptive_banner", IConfigValue::Of(0)},
        {"time_wait_to_show_interstitial", IConfigValue::Of(TIME_WAIT_TO_SHOW_INTERSTITIAL)},
        {"milestone_and_welcome_bundle_state", IConfigValue::Of(0)},
        {"decoration_leaderboard_enable", IConfigValue::Of(2)},
        {"daily_mission_variant", IConfigValue::Of(0)},
        {"turn_off_loop_bundle_v2", IConfigValue::Of(0)},
        {"turn_off_onetime_offer", IConfigValue::Of(0)},
        {"ads_break_wait_time", IConfigValue::Of(-1)},
        {"abt_ads_option", IConfigValue::Of(0)},
        {"soft_launch_frequency_cap_per_day", IConfigValue::Of(0)},
        {"cold_start_frequency_cap_per_day", IConfigValue::Of(0)},
        {"games_to_show_soft_launch", IConfigValue::Of(0)},
        {"minimized_duration_to_show_soft_launch", IConfigValue::Of(TIME_WAIT_TO_SHOW_INTERSTITIAL_PAUSE_GAME)},
        {"timeout_loading_ads_cold_start", IConfigValue::Of(TIMEOUT_LOADING_ADS_COLD_START)},
        {"amount_of_free_bee", IConfigValue::Of(AMOUNT_OF_BEE_FREE)},
        {"days_since_last_session", IConfigValue::Of(DAYS_SINCE_LAST_SESSION)},
        {"turn_off_holiday_offer", IConfigValue::Of(0)},
        {"turn_off_user_survey", IConfigValue::Of(0)},
        {"user_survey_url", IConfigValue::Of(USER_SURVEY_URL)},
        {"tournament_enable", IConfigValue::Of(0)},
        {"word_race_enable", IConfigValue::Of(0)},
        {"level_set_id", IConfigValue::Of(0)},
    };
    return defaults;
}

IConfigValue RemoteValue(std::string_view key)
{
    // A bound service has the last word: the table is not consulted after it.
    if (const auto& service = ServiceE().FBGetRemoteConfigData; service.HasHandlers())
        return service(std::string(key));
    const auto& defaults = RemoteDefaults();
    const auto found = defaults.find(key);
    // An unlisted key gives the number 0, whose string reading is "0", not empty.
    return found == defaults.end() ? IConfigValue::Of(0) : found->second;
}

} // namespace quorvel
