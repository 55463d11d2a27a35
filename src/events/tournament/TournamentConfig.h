#pragma once

#include <string>

namespace quorvel {

/// The tournament's constants, preference keys, files and backend names.
namespace TournamentConfig {

/// Opens once the highest level reached is this or more, or the highest finished level is one less.
inline constexpr int LevelUnlockTournament = 19;
/// Seconds: the leaderboard screen fetches rows at most this often.
inline constexpr int TimeToDelayRequestLeaderboard = 10;
/// Days: before an occurrence starts, the highest level is posted only when the start is this close.
inline constexpr int TimeToPostScoreBeforeActive = 7;
inline constexpr int MaxUserNumber = 80;
inline constexpr int MaxBotNumber = 80;
/// Days of scores kept per bot.
inline constexpr int MaxTournamentDuration = 7;
/// Names taken from each list for the bots.
inline constexpr int BotNamesPerList = 40;

inline constexpr const char* HasGiftCongratsText = "Congratulations!<br>Claim your prizes!";
inline constexpr const char* NoGiftCongratsText = "Stay tune!";

inline constexpr const char* TournamentPlayerNameCloudKey = "player_name";
inline constexpr const char* TournamentDataLocal = "tournament_data_local";
inline constexpr const char* TournamentBotConfigLocal = "tournament_bot_config_local";
inline constexpr const char* TournamentBotNameLocal = "player_name_local";
inline constexpr const char* TournamentLdb = "Tournament";
inline constexpr const char* TournamentUserIDList = "User7DaysActive";

inline constexpr const char* IsDoneShowTutorialKey = "IsDoneShowTournamentTutorialKey";
inline constexpr const char* FirstSessionDay = "TournamentFirstSessionDay";
inline constexpr const char* RemoteConfigEnableTournamentKey = "RemoteConfigEnableTournamentKey";
inline constexpr const char* TournamentScoreKey = "TournamentScoreKey";
inline constexpr const char* RemoteConfigKey = "tournament_enable";
inline constexpr const char* CloudSaveKey = "TournamentData";

/// Folders and files, relative to the data folder.
inline constexpr const char* TournamentDataPath = "Tournament";
inline constexpr const char* ImagesCachePath = "Tournament/ImageCache";
inline constexpr const char* TournamentConfigCachePath = "tournament_config.json";
inline constexpr const char* PlayerNameCachePath = "player_name_local.save";

inline constexpr const char* BackendConfigKey = "se_tnm_config";
inline std::string GetBackendConfigKey()
{
    return BackendConfigKey;
}

} // namespace TournamentConfig
} // namespace quorvel
