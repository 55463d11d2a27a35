/*
 * Names the entries in which the game keeps values on the device, and declares typed access to
 * those of the second loop bundle. The store looks up the text, so a constant can be renamed at no
 * cost, while a changed text leaves the old value behind and reads as if nothing had been saved.
 * Two constants with the same text would share one value, so a new text must differ from the
 * others. The functions at the end fix how their entries are written, which keeps reads and writes
 * in agreement.
 */
#pragma once

#include "engine/core/DateTime.h"

namespace quorvel::PlayerPrefKey {

// The account. The two tokens name entries of the secure store, never of the preferences.
inline constexpr const char* UserIDKey = "UserIDKey";
inline constexpr const char* DeviceIDKey = "DeviceIDKey";
inline constexpr const char* AppleIdToken = "AppleIdToken";
inline constexpr const char* FBAccessToken = "FBAccessToken";
inline constexpr const char* FacebookLinkedKey = "FacebookLinkedKey";
inline constexpr const char* AppleLinkedKey = "AppleLinkedKey";
// The text ends in Key though the constant does not; RemoteTimeoutLoadingColdStart is the same. A
// search for the stored name has to use the text.
inline constexpr const char* ManualSaveProgress = "ManualSaveProgressKey";

// The login reward
inline constexpr const char* DailyRewardYearKey = "dailyreward_year";
// Means a date just together with DailyRewardYearKey: day 60 is 29 February in a leap year and 1
// March in another, and it comes round again each year.
inline constexpr const char* DailyRewardDayOfYearKey = "dailyreward_dayofyear";

// Progress
inline constexpr const char* LevelUserHighestKey = "LevelUserHighestKey";
inline constexpr const char* LastSessionDay = "LastSessionDay";
inline constexpr const char* CompletedAllLevels = "CompletedAllLevelsKey";
inline constexpr const char* SumHiddenWords = "SumHiddenWords";

// The first run and the rating offer
inline constexpr const char* FirstTimeReward = "FirstTimeReward";
inline constexpr const char* DateFirstLaunch = "DateFirstLaunch";
inline constexpr const char* DateTurnOnRatingPopup = "DateTurnOnRatingPopup";
// The space at the end is part of the key. Without it, the text would name a different entry.
inline constexpr const char* IsShowRatingGame = "IsShowRatingGame ";
inline constexpr const char* RatingStar = "RATING_STAR";

// Tutorial steps done
inline constexpr const char* TutStartTracking = "TutStartTracking";
inline constexpr const char* TutBasicControl = "TutBasicControl";
inline constexpr const char* TutShuffleAndHint = "TutShuffleAndHint";
// Stored under the older-sounding TutHiddenWords, so a text made from the constant's name would
// not find it.
inline constexpr const char* TutBonusWords = "TutHiddenWords";
inline constexpr const char* TutChallengeWord = "TutChallengeWord";
inline constexpr const char* TutBullseye = "TutBullseye";
inline constexpr const char* TutFirecracker = "TutFirecracker";
inline constexpr const char* TutBee = "TutBee";
inline constexpr const char* TutDailyStart = "TutDailyStart";
inline constexpr const char* TutDaily2 = "TutDaily2";
inline constexpr const char* TutDaily3 = "TutDaily3";
inline constexpr const char* TutDaily4 = "TutDaily4";
inline constexpr const char* TutDaily5 = "TutDaily5";
inline constexpr const char* TutShopRemoveAds = "TutShopRemoveAds";

// The daily challenge
inline constexpr const char* IsCompletedDCToday = "IsCompletedDCToday";
inline constexpr const char* IsPlayDailyChallenge = "IsPlayDailyChallenge";
inline constexpr const char* IsReceivedDailyReward = "IsReceivedDailyReward";
inline constexpr const char* IsFirstTimeCompletedDC = "IsFirstTimeCompletedDC";
inline constexpr const char* CheatYearDailyChallenge = "CheatYearDailyChallenge";

// Counters of the day
inline constexpr const char* TodayKey = "TodayKey";
inline constexpr const char* TotalGamePlayedPerDay = "TotalGamePlayedPerDay";
inline constexpr const char* TotalSessionInDay = "TotalSessionInDay";
// An entry of the day's counters, apart from RemoteAdsSoftLaunchCapKey, which keeps a remote
// value. The cold start pair is split in the same way.
inline constexpr const char* TotalAdsCapSoftLaunchPerDayKey = "TotalAdsCapSoftLaunchPerDayKey";
inline constexpr const char* TotalAdsCapColdStartPerDayKey = "TotalAdsCapColdStartPerDayKey";
inline constexpr const char* TotalRewardedAdsInShopPerDayKey = "TotalRewardedAdsInShopPerDayKey";
inline constexpr const char* AdsBreakOldTimeKey = "AdsBreakOldTimeKey";
inline constexpr const char* AdsBreakOldAttemptKey = "AdsBreakOldAttemptKey";

// Remote values, kept for the next start
inline constexpr const char* RemoteConfigMilestoneAndWelcomeStateKey = "RemoteConfigMilestoneAndWelcomeStateKey";
// Separate from RemoteTurnOffLoopBundleV2Key: writing one switch leaves the other as it was.
inline constexpr const char* RemoteConfigTurnOffLoopBundleKey = "RemoteConfigTurnOffLoopBundleKey";
inline constexpr const char* RemoteConfigTurnOnAdaptiveBannerKey = "RemoteConfigTurnOnAdaptiveBannerKey";
inline constexpr const char* RemoteConfigTimeWaitToShowInterstitial = "RemoteConfigTimeWaitToShowInterstitial";
inline constexpr const char* RemoteConfigEnableDecorLeaderboardKey = "RemoteConfigEnableDecorLeaderboardKey";
inline constexpr const char* RemoteABTAdsTypeKey = "RemoteABTAdsTypeKey";
inline constexpr const char* RemoteNumberGameShowSoftLaunchAdsKey = "RemoteNumberGameShowSoftLaunchAdsKey";
inline constexpr const char* RemoteAdsSoftLaunchCapKey = "RemoteAdsSoftLaunchCapKey";
inline constexpr const char* RemoteAdsColdStartCapKey = "RemoteAdsColdStartCapKey";
inline constexpr const char* RemoteTimeWaitToShowSoftLaunchAdsKey = "RemoteTimeWaitToShowSoftLaunchAdsKey";
inline constexpr const char* RemoteTimeoutLoadingColdStart = "RemoteTimeoutLoadingColdStartKey";
inline constexpr const char* RemoteTurnOffOneTimeKey = "RemoteTurnOffOneTimeKey";
inline constexpr const char* RemoteTurnOffLoopBundleV2Key = "RemoteTurnOffLoopBundleV2Key";
inline constexpr const char* RemoteTurnOffHolidayOfferKey = "RemoteTurnOffHolidayOfferKey";
inline constexpr const char* RemoteABTFTUEKey = "RemoteABTFTUEKey";
inline constexpr const char* RemoteABTFTUETimesChangeKey = "RemoteABTFTUETimesChangeKey";

// Offers and the shop. The two that end in "_" take an offer's name.
inline constexpr const char* CheckRemoveAdsOldSKuKey = "CheckRemoveAdsOldSKuKey";
inline constexpr const char* CurrentLevelShowedMilestoneOffer = "CurrentLevelShowedMilestoneOffer";
inline constexpr const char* NumberShowedMilestoneOffer = "NumberShowedMilestoneOffer";
inline constexpr const char* NameShowedMilestoneOffer = "NameShowedMilestoneOffer";
inline constexpr const char* IndexLoopBundleActive = "IndexLoopBundleActive";
// The text starts with a small letter where the constant has a capital, as do the texts of
// IsFirstTimeShowLoopBundleKey and IsPurchasedLoopBundleKey.
inline constexpr const char* TimeShowFirstBundleOfTierKey = "timeShowFirstBundleOfTierKey";
inline constexpr const char* TimeLoopBundleShowKey = "loopBundleShowKey";
// Differs from the second version's key by the ending V2 alone. The functions below do not touch
// this one.
inline constexpr const char* TimeIntervalLoopBundleKey = "TimeIntervalLoopBundleKey";
inline constexpr const char* IsFirstTimeShowLoopBundleKey = "isFirstTimeShowLoopBundleKey";
inline constexpr const char* IsPurchasedLoopBundleKey = "isPurchasedLoopBundleKey";
inline constexpr const char* IndexLoopBundleShowed = "IndexLoopBundleShowed";
// The constant and its text point opposite ways, so take the sense of a stored value from the code
// that reads and writes it.
inline constexpr const char* DontShowRemoveAdsSale299 = "PlayerPrefIsShowRemoveAdsSale299";
inline constexpr const char* StartedCountDownLoopBundle = "StartedCountDownLoopBundle";
inline constexpr const char* PreviousSpendingType = "PreviousSpendingType";
inline constexpr const char* IndexTierLoopBundleV2 = "IndexTierLoopBundleV2";
inline constexpr const char* IndexTierOneTimeOffer = "IndexTierOneTimeOffer";
inline constexpr const char* IsFirstTimeCheckLoopBundleV2 = "IsFirstTimeCheckLoopBundleV2";
inline constexpr const char* CurrentLevelShowOneTimeOfferKey = "CurrentLevelShowOneTimeOfferKey";
inline constexpr const char* StartedCountDownHolidayOffer = "StartedCountDownHolidayOffer";
inline constexpr const char* StartedCountDownHolidayOfferTime = "StartedCountDownHolidayOfferTime";
// For an offer called Spring the full key is IsHolidayOfferBought_Spring, so one offer's purchase
// doesn't mark another as bought.
inline constexpr const char* IsHolidayOfferBought = "IsHolidayOfferBought_";
inline constexpr const char* IsHolidayOfferActivated = "IsHolidayOfferActivated_";

// The loop bundle, second version; use the functions below
inline constexpr const char* TimeStartCountDownLoopBundle = "TimeStartCountDownLoopBundle";
inline constexpr const char* TimeIntervalLoopBundleKeyV2 = "TimeIntervalLoopBundleKeyV2";
inline constexpr const char* OfferCounterLoopBundleKeyV2 = "OfferCounterLoopBundleKeyV2";
// The flag and its start time are two entries, and writing one doesn't update the other.
inline constexpr const char* LoopBundleLessOfferKeyV2 = "LoopBundleLessOfferKeyV2";
inline constexpr const char* LoopBundleLessOfferStartTimeKeyV2 = "LoopBundleLessOfferStartTimeKeyV2";

// Analytics milestones
inline constexpr const char* LoyalUsers = "LoyalUsers";
inline constexpr const char* NumberOpenGame = "NumberOpenGame";
// This and the next two begin alike but are entries of their own; setting one leaves the other two
// alone.
inline constexpr const char* OldUserFinishGame = "OldUserFinishGame";
inline constexpr const char* OldUserFinishGameAnalyticsKey = "OldUserFinishGameAnalyticsKey";
inline constexpr const char* OldUserFinishGameAnalyticsV220Key = "OldUserFinishGameAnalyticsV220Key";
inline constexpr const char* AnalyticsUserPseudoIdKey = "AnalyticsUserPseudoIdKey";

// Decorations marked as new
inline constexpr const char* NewAvatarList = "NewAvatarList";
inline constexpr const char* NewBgList = "NewBgList";
inline constexpr const char* NewTileList = "NewTileList";
// The text spells out Decoration where the constant shortens it.
inline constexpr const char* NewDecorCollectionList = "NewDecorationCollectionList";

// The survey
inline constexpr const char* UserSurvey = "UserSurvey";
inline constexpr const char* HasShowedUserSurvey = "HasShowedUserSurvey";
inline constexpr const char* SpendingProfile = "SpendingProfile";

/// A stored text that is no date gives the earliest moment; likewise GetLessOfferStartTime.
DateTime GetTimeStartCountDownLoopBundle(DateTime fallback);
// Saves the moment as text, the form that the getter parses.
void SetTimeStartCountDownLoopBundle(DateTime start);
// The fallback is in seconds, like the stored value, and is returned when nothing has been stored.
int GetTimeIntervalLoopBundleKeyV2(int fallback);
void SetTimeIntervalLoopBundleKeyV2(int seconds);
int GetOfferCounter();
// Replaces the count without adding to it: to go from 2 to 3, read 2 and pass 3.
void SetOfferCounter(int count);
// True for a stored number above 0, so 0 and negative numbers read as false.
bool IsLessOffer();
// Writes 1 or 0 and leaves the start time alone; a caller that begins the period also calls
// SetLessOfferStartTime.
void SetIsLessOffer(bool isLess);
DateTime GetLessOfferStartTime(DateTime fallback);
void SetLessOfferStartTime(DateTime start);

} // namespace quorvel::PlayerPrefKey
