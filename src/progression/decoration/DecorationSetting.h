/*
 * Gathers the ids, limits, string keys and tutorial texts of decoration and the leaderboards as
 * inline constants, so that each file that includes them shares one definition.
 */
#pragma once

#include "backend/LeaderboardKeys.h"
#include "ui/ports/DecorationUiPort.h"

#include <string>
#include <string_view>

/// The constants of decoration and the leaderboards, beside those that the screens already know.
namespace quorvel::DecorationSetting {

inline constexpr int MaxNumberItemLeaderboard = 110;
inline constexpr int NumberLdbLoadOneTime = 15;
// At tutorial step 3, DecorObject::SetData looks for this id among the backgrounds of the
// collection and puts the highlight on its cell. The player must own it by then, because the
// collection lists owned items only.
inline constexpr int BGFreeTutorialId = 18;
// Works the same way for tiles at step 5. If the player does not own this tile when the grid is
// filled, no cell is highlighted.
inline constexpr int TileFreeTutorialId = 13;
/// Seconds before a leaderboard group is asked for again.
inline constexpr int TimeToDelayRequestLeaderboard = 180;

inline constexpr const char* DecorFreeGiftKey = "DecorFreeGiftKey";
inline constexpr const char* FirstTimeBuyDecorKey = "FirstTimeBuyDecorKey";
inline constexpr const char* DecorTutFinishedKey = "DecorTutFinishedKey";
inline constexpr const char* LeaderboardTutFinishedKey = "LeaderboardTutFinishedKey";
inline constexpr const char* LeaderboardDateTimeMonthlyKey = "LeaderboardDateTimeMonthlyKey";
inline constexpr const char* LeaderboardDateTimeMonthlyRegionalKey = "LeaderboardDateTimeMonthlyRegionalKey";
inline constexpr const char* UserRankSaveKey = "UserRankSaveKey";
inline constexpr const char* DecorationConfigKey = "decoration_config";

// The line break inside each text is fixed, so a longer wording needs its break moved by hand.
inline constexpr const char* TutContentStep2 = "Tap here to access \nnew Decor store";
inline constexpr const char* TutContentStep3 = "Tap here to switch \nto new background";
inline constexpr const char* TutContentStep4 = "Tap here to check out \nyour new tile";
inline constexpr const char* TutContentStep6 = "You can also change \nyour name here";
inline constexpr const char* TutContentStep7 = "Tap here to see  \nmany more items";
inline constexpr const char* TutContentStep8 = "Feel free to explore \nour brand new STORE!!!";

inline constexpr const char* TutTrackingStep1 = "tutorial_decor_popup";
inline constexpr const char* TutTrackingStep2 = "tutorial_decor_button";
inline constexpr const char* TutTrackingStep3 = "tutorial_decor_switch_bg";
inline constexpr const char* TutTrackingStep4 = "tutorial_decor_item_tab";
inline constexpr const char* TutTrackingStep5 = "tutorial_decor_switch_tile";
inline constexpr const char* TutTrackingStep6 = "tutorial_decor_change_name";
inline constexpr const char* TutTrackingStep7 = "tutorial_decor_store";
inline constexpr const char* TutLeaderboardPopup = "tutorial_leaderboard_popup";
inline constexpr const char* TutLeaderboardBtn = "tutorial_leaderboard_button";

} // namespace quorvel::DecorationSetting
