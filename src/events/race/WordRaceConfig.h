#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The word race's constants, keys and built-in tables.
namespace quorvel::WordRaceConfig {

inline constexpr int LevelUnlock = 20;
inline constexpr int MaxUserCard = 5;
inline constexpr int MaxWatchAdsTimes = 4;
/// A player above this level is posted in the upper band of the active-users statistic.
inline constexpr int MaxLowerGroupLevel = 80;
/// The width of a band of the active-users statistic.
inline constexpr int MaxTimeStamp = 1000000;
/// Seconds: a race screen opened within them of the last one does not ask the backend again.
inline constexpr int TimeToDelayRequestLeaderboard = 5;
/// Seconds between background refreshes of the racers while the race runs.
inline constexpr float RequestDataTimeInterval = 180.0f;
inline constexpr float TrainMoveAnimTime = 1.0f;
inline constexpr float TrunkAnimTime = 0.5f;
/// The goal while no event type is ready.
inline constexpr int DefaultLevelGoal = 12;

inline constexpr std::string_view WordRaceLdb = "WordRace";
inline constexpr std::string_view WordRaceActiveUsersLdb = "WordRaceActiveUsers";
inline constexpr std::string_view WordRaceDataLocal = "word_race_data_local";
inline constexpr std::string_view RemoteConfigEnableKey = "WordRaceRemoteConfigEnableKey";
inline constexpr std::string_view RemoteConfigKey = "word_race_enable";
inline constexpr std::string_view ClaimTutorialKey = "WordRaceClaimTutorialKey";
inline constexpr std::string_view MaxScoreCheatKey = "WordRaceMaxScoreCheat";
inline constexpr std::string_view WordRaceBotNameLocal = "player_name_local";
inline constexpr std::string_view DescriptionText = "Beat {0} levels before others <br> to win amazing rewards";
inline constexpr std::string_view Tut2Text = "Complete {0} levels as fast as possible.";

/// Folders and files in the data folder.
inline constexpr std::string_view WordRacePersistentData = "WordRace";
inline constexpr std::string_view ImagesCachePath = "WordRace/ImageCache";
inline constexpr std::string_view ConfigCacheJsonPath2 = "WordRace/config_local_reformat.json";
std::string GetConfigBackendKey();

/// The race goal: the playing event type's, else 12.
int MaxScore();

/// Thresholds of the simulated racers' stages.
inline constexpr int BotLevelStage0 = 3;
inline constexpr int BotLevelStage1 = 3;
int BotLevelStage2();
/// The largest lead over the player that is still charged per level.
inline constexpr int BotLevelStage2Delta = 3;

/// min, min + step, ... up to max; empty for a step of 0 or less.
std::vector<int> GenerateBotDurations(int start, int end, int intervals);
/// The candidate delays in seconds of bot 1 or 2 at stage 0 to 2, the built-in table or a developer's override.
std::vector<int> GetBotDurationsForRandom(int bot, int stage);

int GetBotDurationCheat(int bot, int stage, bool isMin);
void SetBotDurationCheat(int bot, int stage, bool isMin, int seconds);
int GetBotDiffCheat(int bot, int stage);
void SetBotDiffCheat(int bot, int stage, int step);

} // namespace quorvel::WordRaceConfig
