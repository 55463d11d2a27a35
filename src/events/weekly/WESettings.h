#pragma once

#include <string>
#include <string_view>

namespace quorvel {

class WEEvent;
class WEEventType;

/// The weekly event's constants: its keys, files and tracking names. Every timed feature reaches the shared schedule
/// through the first of them.
struct WESettings {
    static std::string GetAllFeatureTimelineBackendKey() { return "all_feature_timeline"; }
    static std::string GetBlockConfigBackendKey() { return "we_bee_config"; }
    static std::string GetMoleConfigBackendKey() { return "we_mole_config"; }

    // Relative to the data folder.
    static constexpr const char* CacheTimelinePath = "WeeklyEvents/timeline.json";
    static constexpr const char* CacheBlockConfigPath = "WeeklyEvents/block_config.json";
    static constexpr const char* CacheMoleConfigPath = "WeeklyEvents/mole_config.json";
    static constexpr const char* LocalDataPath = "WeeklyEvents/data.json";

    /// The event opens to a player who has finished level 19.
    static constexpr int BlockEventLevelUnlock = 20;
    static constexpr const char* WinMoreTitle = "MORE GIFTS";
    static constexpr const char* WinMoreContent = "All gifts are collected!\nDo you want to do it again?";

    // Tutorial steps, each sent once per player.
    static constexpr const char* DynamicBlockPrefix = "wevent_collect_";
    static constexpr const char* DynamicBlockTutoView = "wevent_collect_tutoview";
    static constexpr const char* DynamicBlockProgressView = "wevent_collect_progressview";
    static constexpr const char* DynamicBlockRewardReceive = "wevent_collect_rewardreceive";
    static constexpr const char* DynamicBlockComplete = "wevent_collect_complete";
    static constexpr const char* DynamicBlockWinMore = "wevent_collect_winmore";
    static constexpr const char* DynamicWamPrefix = "wevent_wam_";
    static constexpr const char* DynamicWamTutoview = "wevent_wam_tutoview";
    static constexpr const char* DynamicWamEnoughtoken = "wevent_wam_enoughtoken";
    static constexpr const char* DynamicWamSpin = "wevent_wam_spin";
    static constexpr const char* DynamicWamComplete = "wevent_wam_complete";
    static constexpr const char* DynamicWamSpinMore = "wevent_wam_spinmore";

    /// An id that contains "mole" (case-sensitive) is a mole event; every other id is a block event.
    static bool IsEventMole(std::string_view eventTypeId);
    static bool IsEventMole(const WEEventType& eventType);
    static bool IsEventMole(const WEEvent& event);

    /// The type id and the start day: "we_bee_a_20240305".
    static std::string GenerateEventIDTracking(const WEEvent& event);
    static std::string GenerateEventIDTrackingNumber(const WEEvent& event, int n);
    static std::string FromParamOfEarnVirtualCurrency(const WEEvent& event);
    static std::string FromParamOfEarnVirtualCurrencyFor_WatchX2Reward(const WEEvent& event);
    static std::string ScreenNameOfTrackRewardedAdsFor_WatchReset(const WEEvent& event);
    static std::string ScreenNameOfTrackRewardedAdsFor_WatchX2(const WEEvent& event);
    static std::string ScreenNameOfTrackRewardedAdsFor_WatchToken(const WEEvent& event);
};

} // namespace quorvel
