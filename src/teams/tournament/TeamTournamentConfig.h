#pragma once

#include "events/tournament/TournamentConfig.h"
#include "wire/Groups.h"

namespace quorvel {

/// The team tournament's constants, texts, keys and files.
namespace TeamTournamentConfig {

/// Opens once the highest level reached is this or more, or the highest finished level is above one less than it.
inline constexpr int LevelUnlock = 60;
/// Members a team needs before it can be set up into an event.
inline constexpr int MinGroupMember = wire::TeamTournamentMinMembers;
/// Teams in one bracket at most, the own team included.
inline constexpr int MaxGroupNumber = 20;
// As the tournament's: the days before an event starts within which the team's strength is posted, the seconds
// between two fetches of the bracket, and the result screen's texts.
using TournamentConfig::HasGiftCongratsText;
using TournamentConfig::NoGiftCongratsText;
using TournamentConfig::TimeToDelayRequestLeaderboard;
using TournamentConfig::TimeToPostScoreBeforeActive;
inline constexpr int TutorialStepCount = 2;
/// Seconds between tries of the set-up while an event runs and the team is not set up.
inline constexpr float MaxDelayCheckStatus = 30.0f;
inline constexpr const char* TeamTournamentEventFormat = "TeamTournament_{0}";

inline constexpr const char* TeamRankText = "YOUR TEAM RANK";
inline constexpr const char* RankText = "YOUR CONTRIBUTION RANK";
inline constexpr const char* HasTeamGiftCongratsText = "Congratulations!<br>Claim your share of prizes!";
inline constexpr const char* JoinTeamText = "JOIN TEAM";
inline constexpr const char* GotItText = "GOT IT";

/// Followed by the step number in decimal.
inline constexpr const char* TutorialStepKey = "TeamTournamentTutorialStepKey";
/// The player's entry that the server has not confirmed yet, as a record's text.
inline constexpr const char* HeldEntryKey = "TeamTournamentHeldEntry";
/// The source item of the points credited.
inline constexpr const char* TeamTournamentItem = "Team_Tournament_Item";

/// The title-data key of the event types.
constexpr const char* GetKeyConfigCloud()
{
    return "se_teamtnm_config";
}
/// Relative to the data folder.
inline constexpr const char* TournamentConfigCachePath = "TeamTournaments/config_cache.json";
/// The root of the picture cache, relative to the data folder.
inline constexpr const char* ImagesCachePath = "TeamTournaments/ImageCache";

} // namespace TeamTournamentConfig
} // namespace quorvel
