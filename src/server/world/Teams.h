#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "server/db/Groups.h"
#include "server/world/Residents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::server {
struct Context;
}

// The world's open teams: made in advance, open to anyone (type 2), with no admin, and residents for members, so that a
// player alone finds teams to join and a team tournament to play in with others.

namespace quorvel::server::world {

/// How many residents each of the world's teams takes: every team is big enough for the team tournament, and has room.
inline constexpr int ResidentsPerTeam = 8;
/// The team kind of a team made in advance that anyone may join.
inline constexpr std::int64_t PublicPreCreate = 2;

/// Makes the world's teams once, one for each `ResidentsPerTeam` residents, each resident in one team; a world that
/// has them keeps them. Under the job's lock, so that two instances starting on a new world make them once.
Status SeedTeams(Context& context);

/// A world team with its residents, as the server holds it.
struct WorldTeam {
    db::GroupRow group;
    std::string description;
    std::vector<Resident> members;
};
Result<std::vector<WorldTeam>> ReadWorldTeams(db::Database& database);

/// The team's profile, as its "GroupInformation" object holds it.
Json TeamProfile(const WorldTeam& team);
/// The team's record as the realtime tree keeps it under groups/<id>: type 2, no admin, each member in `memberIds_v2`
/// with join time 0 (so that no resident ever inherits the lead) and in `leaderboard` with their figures at `now`.
Json TeamRecord(const WorldTeam& team, std::int64_t now);

/// A resident's team user record, as the realtime tree keeps it under users/<id>: in the team `groupId`, with its
/// figures at `now`.
Json MemberRecord(const Resident& member, std::string_view groupId, std::int64_t now);

/// Puts the world's teams into the realtime tree, with their residents' user records, through the tree's store so
/// that every instance's listeners hear them: each record the tree lacks, so that a world made before the tree gets
/// them on its next start, and one that players have changed since is left as it is. Under the job's lock.
Status PutTeamsInTree(Context& context);

/// A member's points in a team tournament that started at `start`, as they stand at `now`: they move on the server's
/// clock as the residents' other figures do, the same on every instance.
std::int64_t TeamTournamentPoints(const Resident& member, std::int64_t start, std::int64_t now);

/// The title data of the team tournament's event types.
inline constexpr std::string_view TeamTournamentTypes = "se_teamtnm_config";

/// The key that names a team tournament event in the realtime tree: "TeamTournament_" and the date text of its start
/// (UTC) with "_" for "/": "TeamTournament_2024_03_18", or "TeamTournament_2024_03_18-09:30" after midnight.
std::string TeamTournamentEventKey(std::int64_t start);

/// The date text of a team tournament event that starts at `start` (UTC): "2024/03/18", or "2024/03/18-09:30" after
/// midnight, as the team and its members hold it in "currentTeamTournamentEventDate".
std::string TeamTournamentDateText(std::int64_t start);

/// Takes the world's teams that no player has joined into the current team tournament, as the online admin of a team
/// of players would: while its notice runs or it runs, each posts its strength on the event's board, so that the
/// brackets drawn from the board hold them; once it runs, each is set up, its residents joined and its bracket drawn
/// from the board, so that the job below moves their points. A team that a player has joined is left to its members'
/// games, and one already set up is left as it is. Under the job's lock; how many teams it set up.
Result<int> SetUpWorldTeams(Context& context, std::int64_t now);

/// What the job below needs of the realtime tree, in the caller's transaction: a team's record of one team tournament
/// event, and its members' end scores there.
class TeamTournamentRecords {
public:
    virtual ~TeamTournamentRecords() = default;
    /// groups/<groupId>/tournamentData/<eventKey>, or null when the team has not been set up into the event.
    virtual Result<Json> Read(db::Transaction& transaction, std::string_view groupId, std::string_view eventKey) = 0;
    /// Sets groups/<groupId>/tournamentData/<eventKey>/UserData/<member>/EndScore.
    virtual Status SetEndScore(db::Transaction& transaction, std::string_view groupId, std::string_view eventKey,
                               std::string_view member, std::int64_t endScore) = 0;
};

/// The team tournament records of the realtime tree, written as the server, so that every listener hears them.
class TreeTournamentRecords final : public TeamTournamentRecords {
public:
    explicit TreeTournamentRecords(Context& context) : context(context) {}
    Result<Json> Read(db::Transaction& transaction, std::string_view groupId, std::string_view eventKey) override;
    Status SetEndScore(db::Transaction& transaction, std::string_view groupId, std::string_view eventKey,
                       std::string_view member, std::int64_t endScore) override;

private:
    Context& context;
};

/// Moves the world teams' residents on in the running team tournament, and in one that ended within the last day:
/// each resident's entry that has joined gets the end score of its start score and its points at `now` (or at the
/// event's end), in teams that have been set up into the event. One
/// instance at a time runs it, under the job's lock; an entry already there is left alone, so it may run as often as
/// it likes. How many entries moved.
Result<int> MoveWorldTeamPoints(Context& context, TeamTournamentRecords& records, std::int64_t now);

} // namespace quorvel::server::world
