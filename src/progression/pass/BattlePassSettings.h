#pragma once

#include <string_view>

namespace quorvel {

/// The pictures of a pass, each downloaded as its name + ".png" from the event type's folder.
enum class BattlePassAsset {
    banner2,
    img_banner_popup,
    img_color_normal,
    img_color_pass,
    img_finish_banner,
    img_mainscreen_icon,
    img_ticket,
    star,
    tutorial_1,
    tutorial_2,
    tutorial_3,
};
inline constexpr int BattlePassAssetCount = 11;
std::string_view AssetName(BattlePassAsset asset);

namespace BattlePassSettings {

/// The pass opens from this highest level.
inline constexpr int UnlockLevel = 49;
/// The debug panel's clock offset for the pass; the pass's own clock does not read it.
inline constexpr const char* CheatTimePrefKey = "CHEAT_TIME_PASS";

inline constexpr std::string_view Bees = "Bees";
inline constexpr std::string_view Hints = "Hints";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Firecrackers = "Firecrackers";
/// The three names of the one bullseye item.
inline constexpr std::string_view Bulleyes = "Bulleyes";
inline constexpr std::string_view Bullseye = "Bullseye";
inline constexpr std::string_view Bullseyes = "Bullseyes";
/// Minutes of free bees.
inline constexpr std::string_view Beetime = "Beetime";
inline constexpr std::string_view Box1 = "Box1";
inline constexpr std::string_view Box2 = "Box2";
inline constexpr std::string_view Box3 = "Box3";

// In the data folder.
inline constexpr const char* ImageCachePath = "BattlePassCaches/ImageCaches/";
inline constexpr const char* NewConfigCachePath = "BattlePassCaches/battle_pass_new_config.json";
inline constexpr const char* LocalDataPath = "BattlePassCaches/battle_pass_data.json";
/// The schedule entry and the type of the pass the player is in, so that it can still end when the schedule drops it.
inline constexpr const char* PlayingPassPath = "BattlePassCaches/playing_pass.json";

inline constexpr const char* ConfigBackendKey = "bp_pass_config";
inline constexpr const char* CloudKey = "BattlePassData";
inline constexpr const char* ProductName = "battlepasspremium";
inline constexpr int TutorialStepCount = 7;

/// 1 for up to 10 words found, 2 for up to 15, 3 beyond.
constexpr int GetEarnKeyFromAnswerCount(int nAnswers)
{
    return nAnswers <= 10 ? 1 : nAnswers <= 15 ? 2 : 3;
}

} // namespace BattlePassSettings
} // namespace quorvel
