/*
 * Gathers the game's fixed numbers, colours, texts and service keys in one namespace, together
 * with two values that change during a run. The definitions are inline, so many sources can
 * include the header and a name still stands for one object. InputLocked and IS_REMOVED_AD are
 * shared state: a write in one place is seen wherever they are read.
 * TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2 is a function, since its answer hangs on IS_REMOVED_AD at the
 * moment of the call.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/PerRun.h"
#include "game/hubs/GameTypes.h"
#include "theme/Order.h"

#include <array>

namespace quorvel::GameSettings {

/// Who owns the board: a swipe takes it at its first letter, the bullseye while it waits for a target, and a popup
/// for as long as it shows.
inline RunValue<InputType> InputLocked;
// Decides which of the two first waits TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2 returns, so a change
// takes effect at the next call.
inline RunValue<bool> IS_REMOVED_AD;

// Boosters and rewards
inline constexpr int HINT_PRICE = 100;
// Spread over the FIRECRACK_N_WORD letters, this comes to 300 / 5 = 60 a letter.
inline constexpr int FIRECRACK_PRICE = 300;
inline constexpr int BULLEYES_PRICE = 200;
/// Letters that one firecracker opens.
inline constexpr int FIRECRACK_N_WORD = 5;
inline constexpr int MAX_BONUS_WORD_PER_LEVEL = 10;
inline constexpr int ChapterRewardDefaultCoin = 50;
/// The least that the gift holds in the chapter that introduces a booster, for older players and for newer ones.
inline constexpr int BulleyeFreeChapterOld = 2;
inline constexpr int BulleyeFreeChapterNew = 3;
inline constexpr int FirecrackerFreeChapterOld = 1;
inline constexpr int FirecrackerFreeChapterNew = 3;
inline constexpr int LevelShowFirstTimeReward = 12;
/// Days of absence that earn the comeback gift, and the gift.
inline constexpr int DAYS_SINCE_LAST_SESSION = 7;
inline constexpr int AMOUNT_OF_BEE_FREE = 80;

// The board
/// At 1, letters are spelt with look-alike signs.
inline constexpr int ELEET = 0;
// The three layers are taken from theme::Order, so a change of the order there carries over to
// them.
inline constexpr int LAYER_BOX_USE_BULLEYES = theme::Order::PickableTile;
inline constexpr int LAYER_MOLE_NORMAL = theme::Order::Mole;
inline constexpr int LAYER_MOLE_TEXT_COUNTDOWN = theme::Order::MoleCountdown;
// std::to_array counts the entries, so a colour can be added without changing a size. With six of
// them, the last valid index is 5.
inline constexpr auto ColorButterFly = std::to_array<const char*>({
    "#80d1f9",
    "#c5ea6c",
    "#f09a5d",
    "#f7ed76",
    "#eb5369",
    "#ae81cd",
});
// Seventeen entries, so an index runs from 0 to 16. An index made for ColorButterFly fits here,
// but not the other way round.
inline constexpr auto ColorHurrahWord = std::to_array<const char*>({
    "#2E6DF6",
    "#67DCF2",
    "#58C1F7",
    "#6EC844",
    "#DB614E",
    "#D43DB9",
    "#F2A53A",
    "#5CCAD4",
    "#C8812C",
    "#502AC2",
    "#5DCBD5",
    "#5DCB6E",
    "#9053F6",
    "#CE5D65",
    "#4295F7",
    "#D159F7",
    "#367CF6",
});

// The daily challenge
inline constexpr int StageUnlockDailyChallenge = 13;
inline constexpr int MaxLevelDailyChallenge = 326;
// Being const and not constexpr, the two dates can't be used in a static_assert or another
// constant expression.
inline const DateTime DateStartDailyChallenge{2020, 2, 9};
inline const DateTime DateStartDailyChallengeTracking{2020, 1, 1};
/// For each of a month's four pictures.
inline constexpr std::array NumberStarRequirePicture{5, 10, 15, 20};
// Pairs by index with NumberStarRequirePicture, so the two arrays must keep the same length and
// order. Index 2, for example, asks for 15 stars and gives 100.
inline constexpr std::array NumberPrizePerPic{25, 50, 100, 500};
/// Coins for each star once the month's pictures are all unlocked.
inline constexpr int NumberPrizeStarAfterCompleted = 5;

// Ads. Times are in seconds.
inline constexpr int LEVEL_SHOW_BANNERADS = 11;
// Equal to StageUnlockDailyChallenge in value alone: changing one leaves the other at 13.
inline constexpr int LEVEL_SHOW_INTERSTITIAL = 13;
// At 25 coins an ad, ten ads come to 250 coins a day.
inline constexpr int MAX_REWARDED_ADS_SHOP_PER_DAY = 10;
inline constexpr int COIN_RECEIVED_WATCHED_ADS = 25;
inline constexpr int DEFAULT_ADS_DELAY_TIME = 5;
inline constexpr int TIME_WAIT_TO_SHOW_INTERSTITIAL = 60;
// Three minutes, against the one minute of TIME_WAIT_TO_SHOW_INTERSTITIAL.
inline constexpr int TIME_WAIT_TO_SHOW_INTERSTITIAL_PAUSE_GAME = 180;
inline constexpr int TIMEOUT_LOADING_ADS_COLD_START = 7;
inline constexpr int TIME_WAIT_TO_SHOW_REWAREDED_ADS = 240;
// Not interchangeable with AdsPlacement::InterColdStart, whose text is inter_coldstart, without
// the second underscore. The soft launch pair differs in the same way.
inline constexpr const char* TrackingInterColdStart = "inter_cold_start";
inline constexpr const char* TrackingInterSoftLauch = "inter_soft_launch";

// Offers. Times are in seconds.
inline constexpr int MAX_USER_TIER = 6;
// 2 days: 2 × 24 × 3600 = 172800. The next constant has the same length but is set on its own.
inline constexpr int TIME_INTERVAL_LOOP_BUNDLE = 172800;
inline constexpr int TIME_BETWEEN_2_LOOP_BUNDLE = 172800;
// 12 hours, as is the wait after the welcome bundle.
inline constexpr int TIME_WAIT_FROM_END_REMOVE_ADS = 43200;
inline constexpr int TIME_WAIT_FROM_END_WELCOME_BUNDLE = 43200;
// 7 days. The tier reset below it takes twice that, 14 days.
inline constexpr int TIME_WAIT_MILESTONE = 604800;
inline constexpr int TIME_WAIT_RESET_TIER = 1209600;
// 6 hours, for a player whose ads are removed; the 108000 below it is 30 hours, for the others.
inline constexpr int TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2_1 = 21600;
inline constexpr int TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2_2 = 108000;
// 14 days, the same length as TIME_WAIT_RESET_TIER but not derived from it.
inline constexpr int TIME_LESS_OFFER_LOOP_BUNDLEV2 = 1209600;

// Reads the flag on each call, so a caller that keeps the result won't notice when ads are removed
// later. With the flag set it gives 21600, without it 108000.
inline int TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2()
{
    return IS_REMOVED_AD ? TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2_1 : TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2_2;
}

// What the game calls itself to outside services
inline constexpr const char* ProductName = "Quorvel Ravud";
inline constexpr const char* PackageName = "example.quorvel.ravud";

// Defaults of addresses that remote configuration sets
inline constexpr const char* DEFAULT_CPC_URL = "https://quorvel.example/prices.csv";
inline constexpr const char* USER_SURVEY_URL = "https://quorvel.example/survey";

// Messages
inline constexpr const char* NOCONNECTION = "Please connect to the internet \n and try again";
inline constexpr const char* BACKEND_ISSUE =
    "Internet issue!\nPlease connect to the internet and restart the game to try again!";
inline constexpr const char* FAILED_TO_LOAD_ADS = "There's a problem with loading ads.\n Come back later";
// The first sentence of FAILED_TO_LOAD_ADS on its own. The texts are separate, so a new wording
// has to go into both.
inline constexpr const char* FAILED_TO_LOAD_ADS_1 = "There's a problem with loading ads.";
inline constexpr const char* LOGIN_ISSUE = "Login failed, please try again!";
inline constexpr const char* DAILY_CHALLENGE_COLLECTION_EMPTY =
    "Build up your photo collection \n by completing daily puzzles";
/// What the save-progress popup says: the desktop's own sign-in.
inline constexpr const char* ContentPopupSaveProgressAndroid = "Sign in to save your progress safely on the server.";

// Notifications
inline constexpr const char* NOTIFICATION_TITLE = "Quorvel Ravud Notification";
// These texts have no {0} and need no word put in, unlike NOTIFICATIONS_NORMAL. There are sixteen,
// so an index runs from 0 to 15.
inline constexpr auto NOTIFICATIONS_DAILY_PUZZLE = std::to_array<const char*>({
    "☀ A new day. A new daily puzzle. 🌻",
    "I like our daily time together. 👏 Lets do the daily puzzle.",
    "🕐 Time for your daily puzzle.☕ Take a Break.",
    "Are you there? 😛 🍌 🙈 The daily puzzle is waiting.",
    "🗓 You have an appointment with the daily puzzle. Don't be late. 🕐",
    "Keep your streak alive 🎉 The daily puzzle is waiting.",
    "Prove your brilliance 🤔 🌟 Let's do the daily puzzle. 😀",
    "💤 Wake up your brain with the daily puzzle. 🤓",
    "You got a minute? 🙂 We should do the daily puzzle.",
    "Always make time for the daily puzzle. 🕐 🚽 ☺",
    "It has arrived 🚚 🎁 Try the daily puzzle",
    "Are you ready to collect some 🐿 🐼🦋🐬 in today's new puzzle?",
    "🗓 Today's daily puzzle is waiting for you! ⭐ ⭐ ⭐",
    "😃 Time to have some fun with the daily puzzle! 🦊 🐿 🐼🦋",
    "Collect ⭐ ⭐ ⭐ and win 🐬 🦊 🐿 🐼 in today's new puzzle!",
    "📅 How many 🦋 ‘s can you catch in today’s new puzzle?",
});
// Complete texts as well, but half as many as the daily puzzle's, so an index drawn for that list
// can run past the end of this one.
inline constexpr auto NOTIFICATIONS_DAILY_REWARD = std::to_array<const char*>({
    "💰 Your daily reward awaits!",
    "🎁 Don't miss out on today's gift ❤",
    "It's official! 🎉 Your daily gift has arrived.",
    "Something is waiting for you 🎁 The daily gift.",
    "Hurry 🏁 Be the first to open a daily gift.",
    "Sweet 🍪 🍰 The daily gift is here!",
    "You're lucky ☘ A daily gift awaits!",
    "📪 Daily gift has been delivered",
});
/// Each takes one of NOTIFICATION_WORDS.
inline constexpr auto NOTIFICATIONS_NORMAL = std::to_array<const char*>({
    "💼 The boss isn't looking. You should play the word {0}. 😜",
    "I found this extra word under my 🚗 💺 . Try the word {0}.",
    "🍭 Candy is dandy, but a letter is better. Try the word {0}.",
    "🤐 Don't tell anyone. Try the word {0}",
    "Just guessing. 😁 👀 But you might try the word {0}",
    "You can lick this puzzle 👅 . Try the word {0}",
    "Is it driving you nuts?🌰 🐿 Try the word {0}",
    "🤔 Try the word {0}",
    "How about the word {0}? 🤓",
    "The word {0} is waiting to be played 😀",
});
// Put in place of {0}, ELF turns one of the templates into "Try the word ELF". Seven words and ten
// templates make 70 different messages, and the lists need not be equally long.
inline constexpr auto NOTIFICATION_WORDS = std::to_array<const char*>({
    "ELF",
    "DAY",
    "DID",
    "ARE",
    "WIN",
    "SUM",
    "GELS",
});

// Analytics user properties
inline constexpr const char* UserProperty_Experiment_Id = "experiment_id";
inline constexpr const char* UserProperty_Country = "Country";
inline constexpr const char* UserProperty_Mediasource = "Mediasource";
inline constexpr const char* UserProperty_LimitedAdTracking = "LimitedAdTracking";
inline constexpr const char* UserProperty_IsNeverPlayed = "IsNeverPlayed";

// Keys of the backend's title data
inline constexpr const char* BackendTimelineKey = "all_feature_timeline";
// The constant says block where the key says bee; the lookup goes by the key. These texts have to
// match the backend's letter for letter, while the constants can be renamed freely.
inline constexpr const char* BackendBlockConfigKey = "we_bee_config";
inline constexpr const char* BackendMoleConfigKey = "we_mole_config";
inline constexpr const char* BackendKeyBattlePass = "bp_pass_config";
inline constexpr const char* BackendKeyDecorSale = "mo_decorsale_config";
inline constexpr const char* BackendKeyHolidayOffer = "mo_holidayoffer_config";
inline constexpr const char* BackendKeyWordRace = "se_race_config";
inline constexpr const char* BackendKeyTournament = "se_tnm_config";
inline constexpr const char* BackendKeyTeamTournament = "se_teamtnm_config";

} // namespace quorvel::GameSettings
