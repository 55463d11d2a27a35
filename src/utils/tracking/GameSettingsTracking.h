/*
 * Gathers the fixed texts that name currency sources, sinks, items, tutorial steps, quests and
 * start-up processes in analytics. They are inline constants, so every file that includes them
 * shares one definition. Two functions add the names that need a date or a step number. Letter
 * case and underscores vary between the texts, and some texts stand under two constants, so look
 * at the value and not only at the name. The compiler checks the name of a constant but not its
 * text, so a changed text goes unnoticed in a build.
 */
#pragma once

#include "engine/core/DateTime.h"

#include <string>
#include <string_view>

/// The names that analytics events carry. One with "{0}" is a format for the bundle or the item.
namespace quorvel::GameSettingsTracking {

// Sources, sinks and items of the virtual currencies
inline constexpr char ActionPhase[] = "Action_Phase";
inline constexpr char BonusWord[] = "Bonus_Word";
inline constexpr char ChapterReward[] = "Chapter_Reward";
inline constexpr char DailyReward[] = "Daily_Reward";
inline constexpr char ComebackGift[] = "Comeback_Gift";
inline constexpr char Shop[] = "Shop";
inline constexpr char IAP[] = "IAP";
inline constexpr char ChallengeWord[] = "Challenge_Word";
// A format, not a finished name: with "gems" in place of {0} it gives "Bundle_gems".
inline constexpr char BundleID[] = "Bundle_{0}";
inline constexpr char RewardedAds[] = "Rewarded_Ads";
inline constexpr char UnlockBooster[] = "Unlock_Booster";
inline constexpr char BuyBooster[] = "Buy_Booster";
// Also a format: "lamp" gives "Buy_lamp". BuyDecor below is a fixed text with no place for an
// item.
inline constexpr char BuyDecoration[] = "Buy_{0}";
inline constexpr char TriggerBooster[] = "Trigger_Booster";
inline constexpr char Coin[] = "Coin";
inline constexpr char Hint[] = "Hint";
inline constexpr char Bullseye[] = "Bullseye";
inline constexpr char Firecracker[] = "Firecracker";
inline constexpr char Bee[] = "Bee";
inline constexpr char BeeTime[] = "Bee_Time";
inline constexpr char Token[] = "Token";
inline constexpr char CoinFirstTime[] = "Coin_First_Time";
inline constexpr char StarDailyGallery[] = "Star_Daily_Gallery";
inline constexpr char PictureDailyGallery[] = "Picture_Daily_Gallery";
inline constexpr char FirstTimeReward[] = "First_Time_Reward";
inline constexpr char BuyDecor[] = "buyDecoration";
inline constexpr char AdsBreak[] = "ad_break";
inline constexpr char TournamentItem[] = "Tournament_Item";
inline constexpr char WordRaceScore[] = "Word_Race_Score";
inline constexpr char TeamTournamentItem[] = "Team_Tournament_Item";
// The same text as Shop, so the two cannot be told apart by this name alone.
inline constexpr char DynamicShop[] = "Shop";
// Has no underscore, which makes it a different name from the "Bonus_Word" of BonusWord.
inline constexpr char DynamicBonusWord[] = "BonusWord";

// Tutorial steps
inline constexpr char Step1CAT[] = "Connect_WHO";
inline constexpr char Step2ACT[] = "Connect_HOW";
inline constexpr char Step3ShuffleHint[] = "Shuffle_Hint";
// Steps 4 to 7 repeat the texts of ChallengeWord, Bullseye, Firecracker and Bee above. As
// constants of their own they can change without touching the currency names.
inline constexpr char Step4ChallengeWord[] = "Challenge_Word";
inline constexpr char Step5Bullseye[] = "Bullseye";
inline constexpr char Step6Firecracker[] = "Firecracker";
inline constexpr char Step7Bee[] = "Bee";
inline constexpr char DailyStep1StartPlay[] = "Daily_Start_Play";
inline constexpr char DailyStep2ConnectFirstWord[] = "Daily_Connect_First_Word";
inline constexpr char DailyStep3CollectButterFly[] = "Daily_Collect_Butterfly";
inline constexpr char DailyStep4PlayEachDay[] = "Daily_Play_Each_Day";
inline constexpr char DailyStep5PhotoCollection[] = "Daily_Photo_Collection";

// Quests
inline constexpr char Daily_Quest[] = "Daily_Quest";
// Not to be mixed up with Daily_Quest_Complete, whose text begins with "daily_".
inline constexpr char Quest_Completed[] = "quest_complete";
inline constexpr char Daily_Quest_First_Open[] = "daily_quest_first_open";
// "actionphase" is one lower-case word here, unlike the "Action_Phase" of ActionPhase.
inline constexpr char Daily_Quest_Action_Phase[] = "daily_quest_actionphase";
inline constexpr char Daily_Quest_Complete[] = "daily_quest_complete";
inline constexpr char Daily_Quest_Receive_Reward[] = "daily_quest_receive_reward";
// Begins with the text of RewardedAds, so a search by that prefix finds both.
inline constexpr char Daily_Quest_Watch_Ads[] = "Rewarded_Ads_Daily_Quest";
inline constexpr char Weekly_Event_X2_Reward[] = "Weekly_Event_X2_Reward";

// Timed start-up processes
inline constexpr char login_backend[] = "login_backend";
inline constexpr char get_title_data[] = "get_title_data";
inline constexpr char cloud_fetch_config[] = "cloud_fetch_config";
inline constexpr char get_cold_start_config[] = "get_cold_start_config";
inline constexpr char load_first_inter_ad[] = "load_first_inter_ad";
inline constexpr char asset[] = "asset";

inline constexpr char SocialEventRace[] = "so_event_race";
inline constexpr char SocialEventX2Race[] = "so_event_x2_race";
inline constexpr char WatchAdsForHint[] = "bubble_ads";

/// "pass_20270105"
std::string BattlePassTrackingId(std::string_view eventId, DateTime start);
/// "bpass_step03"
std::string BattlePassTutorialStep(int step);

} // namespace quorvel::GameSettingsTracking
