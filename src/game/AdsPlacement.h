#pragma once

namespace quorvel {

/// Where an ad is shown. Every ad request carries one, so that the ad service and the analytics can tell them apart.
struct AdsPlacement {
    static constexpr const char* BannerAll = "banner_all";
    static constexpr const char* InterColdStart = "inter_coldstart";
    static constexpr const char* InterSoftLaunch = "inter_softlaunch";
    static constexpr const char* InterAPNormal = "inter_actionphase_normal";
    static constexpr const char* InterAdBreakAPNormal = "inter_adbreak_actionphase_normal";
    static constexpr const char* InterAPDC = "inter_actionphase_dailychallenge";
    static constexpr const char* InterAdBreakAPDC = "inter_adbreak_actionphase_dailychallenge";
    static constexpr const char* RewardCoinShop = "reward_coinshop";
    /// Kept among the names, though no offer asks for it.
    static constexpr const char* RewardHint = "reward_hint";
    static constexpr const char* RewardDailyQuestX2 = "reward_dailyquest_x2";
    static constexpr const char* RewardEventAlphabeeX2 = "reward_event_alphabee_x2";
    static constexpr const char* RewardEventAlphabeeReset = "reward_event_alphabee_reset";
    static constexpr const char* RewardEventMoleToken = "reward_event_mole_token";
    static constexpr const char* RewardEventMoleX2 = "reward_event_mole_x2";
    static constexpr const char* RewardEventMoleReset = "reward_event_mole_reset";
    static constexpr const char* RewardEventRaceX2 = "reward_event_race_x2";
    static constexpr const char* RewardWatchAdsForHint = "reward_watch_ads_for_hint";
};

} // namespace quorvel
