/*
 * Groups the residents into teams and plays the team tournament for them. SeedTeams makes the
 * teams once in the database and then writes their records into the realtime tree. While a
 * tournament is on, SetUpWorldTeams posts team strengths on the board and opens the event records
 * of teams that hold residents only. MoveWorldTeamPoints then raises the members' scores in those
 * records. The event key, built from the event's start, ties both jobs to the same record, and the
 * residents have to be seeded before the teams.
 */
#include "server/world/Teams.h"

#include "server/Context.h"
#include "server/db/PlayerData.h"
#include "server/functions/Events.h"
#include "server/groups/Groups.h"
#include "server/realtime/Store.h"
#include "server/world/Schedule.h"
#include "wire/Groups.h"
#include "wire/Realtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>

namespace quorvel::server::world {
namespace {

// The key of the row in `world` that marks the teams as made; under another name an already seeded
// world would be seeded again.
constexpr std::string_view SeededKey = "teams_seeded";
// MakeTeams stores a team's profile under this name and ReadWorldTeams looks for it there, so both
// must use the same one.
constexpr std::string_view ProfileObject = "GroupInformation";

constexpr std::array<std::string_view, 13> Firsts{"Quiet", "Bright", "Swift", "Clever", "Lucky", "Happy", "Brave",
                                                  "Merry", "Jolly",  "Sunny", "Bold",   "Calm",  "Witty"};
constexpr std::array<std::string_view, 11> Seconds{"Owls", "Foxes",  "Larks", "Otters", "Wrens",  "Hares",
                                                   "Bees", "Robins", "Lynx",  "Swans",  "Finches"};
constexpr std::array<std::string_view, 4> Descriptions{
    "Words every day. Anyone may join!", "We spell, we help, we win.", "Friendly team, all levels welcome.",
    "Hints shared, puzzles solved."};

/// How long after an event's end the job still gives its members the points up to the end.
constexpr std::int64_t CatchUp = 24LL * 3600 * 1000;

/// Teams in one bracket at most, the own team included.
constexpr std::size_t MaxBracket = 20;
/// The board's first entries by strength that a set-up reads.
constexpr std::size_t BoardRead = 500;

/// Points that each level won brings in the team tournament: about what a level's words and bonus words give.
constexpr std::int64_t PointsPerLevel = 12;

using realtime::Path;

Path TeamPath(std::string_view groupId)
{
    return Path().Child("groups").Child(std::string(groupId));
}

// Tournament records lie inside the team's own record, which is why SetUpWorldTeams can tell from
// that record alone whether an event has been set up.
Path TournamentPath(std::string_view groupId, std::string_view eventKey)
{
    return TeamPath(groupId).Child("tournamentData").Child(std::string(eventKey));
}

Path BoardPath(std::string_view eventKey)
{
    return Path().Child("teamTournamentLeaderboard").Child(std::string(eventKey));
}

/// The shared schedule and the team tournament's event types, as the title data and the schedule's rule give them.
Result<std::pair<Json, Json>> TeamTournamentSchedule(Context& context, db::Transaction& transaction, std::int64_t now)
{
    const std::vector<std::string> keys{ScheduleKey, std::string(TeamTournamentTypes)};
    Result<db::TextMap> read = db::ReadShared(transaction, db::Shared::TitleData, keys);
    if (!read)
        return Error{read.Message()};
    db::TextMap data = *std::move(read);
    // Fills in the planned schedule only where the title data holds none, so the jobs follow the
    // same schedule as the games.
    AddPlannedSchedule(context.schedule.get(), keys, data, now);
    // Text that is absent or does not parse becomes a null value instead of an error.
    const auto parsed = [&](const std::string& key) {
        const auto found = data.find(key);
        const Result<Json> json = found == data.end() ? Result<Json>(Error{"none"}) : Json::Parse(found->second);
        return json ? *json : Json();
    };
    return std::pair(parsed(ScheduleKey), parsed(std::string(TeamTournamentTypes)));
}

/// A member's entry in a team's record of an event, as the set-up makes it: joined, with no points yet.
Json JoinedEntry(std::int64_t brilliance)
{
    // Start and end score begin equal, so a member has won nothing yet. MoveWorldTeamPoints later
    // raises the end score and leaves the start score as the base.
    return Json(Json::Object{{"Rank", -1},
                             {"StartScore", brilliance},
                             {"EndScore", brilliance},
                             {"HasJoined", true},
                             {"HasClaimedTeamReward", false},
                             {"HasClaimedPlayerReward", false},
                             {"OpenMainScreenCount", 0},
                             {"ScoreMilestoneIndex", 0},
                             {"HasSentEndEvent", false},
                             {"NeedClaimPrize", false},
                             {"Score", 0}});
}

// Makes the teams under a lock of their own and leaves a world that carries the marker untouched.
// Residents are dealt out in the order they are read, each to one team at most.
Status MakeTeams(Context& context)
{
    return context.database->WriteAlone("world_teams", [&](db::Transaction& transaction) -> Status {
        const Result<std::optional<db::Row>> seeded =
            transaction.RunOne("SELECT value FROM world WHERE key = ?", {std::string(SeededKey)});
        if (!seeded)
            return Error{seeded.Message()};
        if (*seeded)
            return {};
        const Result<std::vector<db::ResidentRow>> residents = db::ReadResidents(transaction);
        if (!residents)
            return Error{residents.Message()};
        // Only full teams are made. If a team held 10, 47 residents would give 4 teams and leave 7
        // without one.
        const std::size_t count = residents->size() / ResidentsPerTeam;
        std::size_t made = 0;
        // `index` counts the names tried and `made` the teams made, so a name already in use costs
        // no residents. The two lists give 13 * 11 = 143 names, which is the most teams a world
        // can get.
        for (std::size_t index = 0; made < count && index < Firsts.size() * Seconds.size(); ++index) {
            // Index 0 gives Quiet Owls and index 13 Quiet Otters, as (1 + 13) % 11 = 3. With lists
            // of 13 and 11 words no pair comes twice; other lengths need that checked again.
            const std::string name = std::string(Firsts[index % Firsts.size()]) + " " +
                                     std::string(Seconds[(index / Firsts.size() + index) % Seconds.size()]);
            const Result<std::optional<db::GroupRow>> taken = db::FindGroupByName(transaction, name);
            if (!taken)
                return Error{taken.Message()};
            if (*taken)
                continue;
            const Result<std::string> id = groups::NewGroupId(transaction);
            if (!id)
                return Error{id.Message()};
            WorldTeam team{
                .group = {.id = *id, .name = name, .created = context.clock->Now(), .version = 1, .world = true},
                .description = std::string(Descriptions[made % Descriptions.size()])};
            const Result<bool> inserted = db::InsertGroup(transaction, team.group);
            if (!inserted)
                return Error{inserted.Message()};
            // The insert can also report that no group was added, and then the next name is tried
            // with the same residents.
            if (!*inserted)
                continue;
            for (std::size_t member = 0; member < ResidentsPerTeam; ++member) {
                // Counted by `made`: with 10 to a team, the third team takes residents 20 to 29.
                // Each one gets the plain member role, so the team has no leader among them.
                const db::ResidentRow& resident = residents->at(made * ResidentsPerTeam + member);
                if (Status put = db::PutMember(
                        transaction, team.group.id,
                        {.player = resident.player, .role = std::string(wire::RoleMemberId), .joined = 0});
                    !put)
                    return put;
            }
            // The description is kept only in this object, and ReadWorldTeams takes it from here
            // again.
            if (Status put = db::PutGroupObject(transaction, team.group.id, ProfileObject, TeamProfile(team).Dump());
                !put)
                return put;
            ++made;
        }
        // Written even when no team was made. A world whose residents come later would therefore
        // stay without teams.
        const Result<db::Rows> marked = transaction.Run("INSERT INTO world (key, value) VALUES (?, ?)",
                                                        {std::string(SeededKey), std::to_string(made)});
        return marked ? Status{} : Error{marked.Message()};
    });
}

} // namespace

// The second step runs on each call, also for a world seeded long ago, so tree records that are
// not there yet are added then.
Status SeedTeams(Context& context)
{
    if (Status made = MakeTeams(context); !made)
        return made;
    return PutTeamsInTree(context);
}

// Compares the teams in the database with the tree and adds the records that the tree lacks. The
// checks and the writes share one transaction under one lock, so two instances do not both add
// them.
Status PutTeamsInTree(Context& context)
{
    const Result<std::vector<WorldTeam>> teams = ReadWorldTeams(*context.database);
    if (!teams)
        return Error{teams.Message()};
    if (teams->empty())
        return {};
    const db::Kind kind = context.database->GetKind();
    return context.database->WriteAlone("world_teams_tree", [&](db::Transaction& transaction) -> Status {
        const std::int64_t now = context.clock->Now();
        realtime::Store store(transaction, kind);
        std::vector<std::pair<Path, Json>> sets;
        // `make` is called only when the tree holds nothing at that place. A record that exists is
        // left as it is, including whatever players have changed in it.
        const auto putIfAbsent = [&](Path record, const auto& make) -> Status {
            const Result<Json> held = store.RecordValue(record);
            if (!held)
                return Error{held.Message()};
            if (held->IsNull())
                sets.emplace_back(std::move(record), make());
            return {};
        };
        for (const WorldTeam& team : *teams) {
            if (Status put = putIfAbsent(TeamPath(team.group.id), [&] { return TeamRecord(team, now); }); !put)
                return put;
            for (const Resident& member : team.members) {
                if (Status put = putIfAbsent(Path().Child("users").Child(member.Player()),
                                             [&] { return MemberRecord(member, team.group.id, now); });
                    !put)
                    return put;
            }
        }
        // In writes of a bounded size, as the store takes them, in the one transaction.
        constexpr std::size_t PerWrite = 1000;
        // 2300 records go out as 1000, 1000 and 300.
        for (std::size_t from = 0; from < sets.size(); from += PerWrite) {
            const std::span<const std::pair<Path, Json>> part =
                std::span(sets).subspan(from, std::min(PerWrite, sets.size() - from));
            if (Status written = realtime::WriteAsServer(transaction, kind, part, now); !written)
                return written;
        }
        return {};
    });
}

// The brilliance is the figure at `now`. PutTeamsInTree does not write an existing record again,
// so it does not move it on from day to day.
Json MemberRecord(const Resident& member, std::string_view groupId, std::int64_t now)
{
    return Json(Json::Object{{"nickname", member.Row().name},
                             {"groupId", std::string(groupId)},
                             {"avatarId", member.Row().avatar},
                             {"brilliance", member.Brilliance(now)},
                             {"helpCount", std::int64_t{0}},
                             {"latestReadMessageTimestamp", std::int64_t{0}}});
}

Result<Json> TreeTournamentRecords::Read(db::Transaction& transaction, std::string_view groupId,
                                         std::string_view eventKey)
{
    realtime::Store store(transaction, context.database->GetKind());
    Outcome<Json> read = store.Read(TournamentPath(groupId, eventKey), std::nullopt);
    if (!read)
        return Error{read.Fault().Message};
    return *std::move(read);
}

Status TreeTournamentRecords::SetEndScore(db::Transaction& transaction, std::string_view groupId,
                                          std::string_view eventKey, std::string_view member, std::int64_t endScore)
{
    // Names the single end score rather than the whole entry, so that the claims and flags kept
    // beside it are not part of the write.
    const std::pair<Path, Json> set{
        TournamentPath(groupId, eventKey).Child("UserData").Child(std::string(member)).Child("EndScore"),
        Json(endScore)};
    return realtime::WriteAsServer(transaction, context.database->GetKind(), std::span(&set, 1), context.clock->Now());
}

Result<std::vector<WorldTeam>> ReadWorldTeams(db::Database& database)
{
    Result<std::vector<Resident>> residents = ReadResidents(database);
    if (!residents)
        return Error{residents.Message()};
    // Points into `residents`, which must not grow or shrink until the teams are built. The teams
    // take copies, so the result does not depend on it.
    std::map<std::string, const Resident*, std::less<>> byId;
    for (const Resident& resident : *residents)
        byId[resident.Player()] = &resident;
    std::vector<WorldTeam> teams;
    const Status read = database.Read([&](db::Transaction& transaction) -> Status {
        Result<std::vector<db::GroupRow>> groups = db::WorldGroups(transaction);
        if (!groups)
            return Error{groups.Message()};
        for (const db::GroupRow& group : *groups) {
            WorldTeam team{.group = group};
            const auto objects = db::GroupObjects(transaction, team.group.id);
            if (!objects)
                return Error{objects.Message()};
            for (const auto& [name, value] : *objects) {
                if (name != ProfileObject)
                    continue;
                // A team without a profile, or with one that does not parse, keeps an empty
                // description and is still returned.
                if (const Result<Json> profile = Json::Parse(value); profile && profile->AsObject()) {
                    if (const std::string* description = (*profile)["GroupDescription"].AsText())
                        team.description = *description;
                }
            }
            const auto members = db::GroupMembersOf(transaction, team.group.id);
            if (!members)
                return Error{members.Message()};
            for (const db::GroupMemberRow& member : *members) {
                // Members who are not residents are passed over, so a player who joined does not
                // appear in `members`. SetUpWorldTeams relies on this to notice such a player.
                if (const auto found = byId.find(member.player); found != byId.end())
                    team.members.push_back(*found->second);
            }
            teams.push_back(std::move(team));
        }
        return {};
    });
    return read ? Result<std::vector<WorldTeam>>(std::move(teams)) : Error{read.Message()};
}

// TeamRecord takes its badge from here, so the stored profile and the tree show the same one.
Json TeamProfile(const WorldTeam& team)
{
    return Json(Json::Object{{"GroupName", team.group.name},
                             {"GroupDescription", team.description},
                             {"BrillianceRequired", std::int64_t{0}},
                             {"TypeJoin", PublicPreCreate},
                             {"TeamBadge", Json(Json::Object{{"iconId", std::int64_t{0}},
                                                             {"patternId", std::int64_t{0}},
                                                             {"backgroundId", std::int64_t{0}},
                                                             {"colorId", std::int64_t{0}}})}});
}

// Lists the members twice under the same ids: `memberIds_v2` tells who belongs to the team, and
// `leaderboard` holds the brilliance that SetUpWorldTeams adds up as the team's strength.
Json TeamRecord(const WorldTeam& team, std::int64_t now)
{
    Json::Object members;
    Json::Object leaderboard;
    for (const Resident& member : team.members) {
        members.emplace_back(member.Player(), std::int64_t{0});
        leaderboard.emplace_back(member.Player(), Json(Json::Object{{"userId", member.Player()},
                                                                    {"nickname", member.Row().name},
                                                                    {"avatarId", member.Row().avatar},
                                                                    {"brilliance", member.Brilliance(now)},
                                                                    {"helpCount", std::int64_t{0}},
                                                                    {"rank", std::int64_t{0}}}));
    }
    return Json(Json::Object{{"groupId", team.group.id},
                             {"groupType", PublicPreCreate},
                             {"groupName", team.group.name},
                             {"groupDescription", team.description},
                             {"requiredBrilliance", std::int64_t{0}},
                             {"teamBadge", TeamProfile(team)["TeamBadge"]},
                             {"groupAdminId", ""},
                             {"memberIds_v2", Json(std::move(members))},
                             {"leaderboard", Json(std::move(leaderboard))},
                             {"timestamp", team.group.created}});
}

// A resident at the highest seeded pace of 8 with a share of 3 wins 288 points in a full day.
std::int64_t TeamTournamentPoints(const Resident& member, std::int64_t start, std::int64_t now)
{
    return member.EventPoints(start, now, PointsPerLevel);
}

std::string TeamTournamentDateText(std::int64_t start)
{
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(start)};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<milliseconds> time{at - day};
    std::string text = fmt::format("{:04}/{:02}/{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    const auto hours = time.hours().count();
    const auto minutes = time.minutes().count();
    const auto seconds = time.seconds().count();
    // Midnight gives the date alone, 18:00 adds "-18:00", and five seconds past midnight adds
    // "-00:00:05". The seconds thus make the time appear even when hours and minutes are 0.
    if (hours != 0 || minutes != 0 || seconds != 0)
        text += fmt::format("-{:02}:{:02}", hours, minutes);
    if (seconds != 0)
        text += fmt::format(":{:02}", seconds);
    return text;
}

std::string TeamTournamentEventKey(std::int64_t start)
{
    // A start on 4 March 2026 at 18:00 gives TeamTournament_2026_03_04-18:00. The text serves as a
    // single child name in the tree's paths, so the slashes of the date are replaced.
    std::string key = "TeamTournament_" + TeamTournamentDateText(start);
    std::ranges::replace(key, '/', '_');
    return key;
}

// Works in two passes, because a bracket can only be drawn once all strengths are known. The first
// pass posts the strengths still lacking and collects the teams to set up; the second gives each
// of those its opponents and its record. Running it again changes nothing for a team that is
// posted and set up. Returns the number of teams set up.
Result<int> SetUpWorldTeams(Context& context, std::int64_t now)
{
    const Result<std::vector<WorldTeam>> teams = ReadWorldTeams(*context.database);
    if (!teams)
        return Error{teams.Message()};
    const db::Kind kind = context.database->GetKind();
    int made = 0;
    const Status done = context.database->WriteAlone("world_team_setup", [&](db::Transaction& transaction) -> Status {
        // Reset inside the callback, so the count covers one run of it even if it is run again.
        made = 0;
        const Result<std::pair<Json, Json>> read = TeamTournamentSchedule(context, transaction, now);
        if (!read)
            return Error{read.Message()};
        const auto& [schedule, types] = *read;
        const std::optional<Occurrence> event = CurrentOccurrence(schedule, types, now);
        if (!event)
            return {};
        const std::string key = TeamTournamentEventKey(event->start);
        realtime::Store store(transaction, kind);
        Outcome<Json> board = store.Read(BoardPath(key), std::nullopt);
        if (!board)
            return Error{board.Fault().Message};
        // The board as it will stand once the teams below have posted, smallest strength first as the set-up of a
        // team of players reads it.
        std::vector<std::pair<std::int64_t, std::string>> posted;
        // A strength that is not a whole number counts as 0.
        for (const auto& [id, strength] : wire::realtime::ChildrenOf(*board))
            posted.emplace_back(strength.AsInteger().value_or(0), id);
        std::vector<std::pair<Path, Json>> sets;
        std::vector<std::pair<std::string, Json>> alone;
        for (const WorldTeam& team : *teams) {
            Result<Json> record = store.RecordValue(TeamPath(team.group.id));
            if (!record)
                return Error{record.Message()};
            // True while each listed member is a resident of this team. One player among them
            // makes it false, and that team is left to the player's game. A record without a
            // member list fails, while an empty list passes.
            const auto onlyResidents = [&](const Json& held) {
                const Json::Object* members = held["memberIds_v2"].AsObject();
                return members && std::ranges::all_of(*members, [&](const auto& member) {
                           return std::ranges::any_of(team.members, [&](const Resident& resident) {
                               return resident.Player() == member.first;
                           });
                       });
            };
            // An event that has not started yet gets no records, although teams may already post
            // their strength for it.
            const auto isDue = [&](const Json& held) {
                return now >= event->start && held["tournamentData"][key].IsNull() && onlyResidents(held);
            };
            // Read again and locked when it is to be set up, so that a player who joins it meanwhile, and whose game
            // then sets it up, is not overwritten; the others stay free for the players' writes.
            if (isDue(*record)) {
                record = store.RecordValue(TeamPath(team.group.id), true);
                if (!record)
                    return Error{record.Message()};
            }
            // Asked again because the locked read may show a player who joined since the first
            // one.
            if (!onlyResidents(*record))
                continue;
            // Added up from the team's record in the tree, not from the residents' figures of
            // today: members with 2712 and 340 give 3052.
            std::int64_t strength = 0;
            for (const auto& [id, entry] : wire::realtime::ChildrenOf((*record)["leaderboard"]))
                strength += entry["brilliance"].AsInteger().value_or(0);
            // A team posts once per event and keeps that strength. Adding it to `posted` as well
            // lets the brackets below count it without reading the board again.
            if (std::ranges::none_of(posted, [&](const auto& entry) { return entry.second == team.group.id; })) {
                posted.emplace_back(strength, team.group.id);
                sets.emplace_back(BoardPath(key).Child(team.group.id), Json(strength));
            }
            // The whole record is kept, since the second pass takes the members' scores from it.
            if (isDue(*record))
                alone.emplace_back(team.group.id, *record);
        }
        // Teams of equal strength stay in the order they were added, so the same input gives the
        // same brackets.
        std::ranges::stable_sort(posted, {}, &std::pair<std::int64_t, std::string>::first);
        // As many as the set-up of a team of players reads.
        if (posted.size() > BoardRead)
            posted.resize(BoardRead);
        // The tracking name of the event for a team: the event type's id and its day, as yyyyMMdd.
        const std::string day = event->id.substr(0, event->id.find('-', event->id.rfind('_')));
        const std::string date = TeamTournamentDateText(event->start);
        for (const auto& [id, team] : alone) {
            // The teams that follow it on the board, going on from the weakest after the strongest: each team meets
            // those of about its strength, and the brackets spread over the whole board.
            Json::Array bracket;
            const auto own = std::ranges::find(posted, id, &std::pair<std::int64_t, std::string>::second);
            // A strong team can fall outside the entries that were kept; its bracket then starts
            // with the weakest team.
            const std::size_t from = own == posted.end() ? 0 : std::size_t(own - posted.begin()) + 1;
            // With A to E from weakest to strongest, D meets E, A, B and C. No entry is visited
            // twice, so no team is listed twice. The + 1 keeps a place for the own team, which
            // leaves 19 others at most, and a short board gives a smaller bracket.
            for (std::size_t step = 0; step < posted.size() && bracket.size() + 1 < MaxBracket; ++step) {
                const std::string& other = posted[(from + step) % posted.size()].second;
                if (other != id)
                    bracket.emplace_back(other);
            }
            bracket.emplace_back(id);
            Json::Object entries;
            // The brilliance held at this moment becomes each member's start score.
            for (const auto& [member, entry] : wire::realtime::ChildrenOf(team["leaderboard"]))
                entries.emplace_back(member, JoinedEntry(entry["brilliance"].AsInteger().value_or(0)));
            // `day` ends at the first dash after the last underscore of the event's id, so a dash
            // earlier in the id does not cut it short. The duration is in hours and may be a
            // fraction: 90 minutes give 1.5.
            Json record(Json::Object{{"EventName", day + "_" + id},
                                     {"Rank", -1},
                                     {"HasStartedEvent", true},
                                     {"EventStartDate", date},
                                     {"Duration", double(event->end - event->start) / (3600 * 1000)},
                                     {"groupIds", Json(std::move(bracket))},
                                     {"UserData", Json(std::move(entries))},
                                     {"ScoreMilestoneIndex", 0},
                                     {"Score", 0}});
            sets.emplace_back(TournamentPath(id, key), std::move(record));
            sets.emplace_back(TeamPath(id).Child("currentTeamTournamentEventDate"), Json(date));
            // Counts the teams that got a record, not those that only posted a strength.
            ++made;
        }
        if (sets.empty())
            return {};
        return realtime::WriteAsServer(transaction, kind, sets, now);
    });
    return done ? Result<int>(made) : Error{done.Message()};
}

// Works out each resident's score from the start of the event instead of adding to the last one. A
// run that was left out is therefore made up by the next, and an extra run does no harm. Returns
// the number of scores changed.
Result<int> MoveWorldTeamPoints(Context& context, TeamTournamentRecords& records, std::int64_t now)
{
    const Result<std::vector<WorldTeam>> teams = ReadWorldTeams(*context.database);
    if (!teams)
        return Error{teams.Message()};
    int moved = 0;
    const Status done = context.database->WriteAlone("world_team_points", [&](db::Transaction& transaction) -> Status {
        moved = 0;
        const Result<std::pair<Json, Json>> read = TeamTournamentSchedule(context, transaction, now);
        if (!read)
            return Error{read.Message()};
        const auto& [schedule, types] = *read;
        // The event running now, and one that ended within the catch-up time, which gets its last points.
        std::vector<Occurrence> events;
        // Both moments can fall into the same long event, so the comparison of ids keeps it from
        // being handled twice. An event that has not started is dropped.
        for (const std::int64_t at : {now, now - CatchUp}) {
            const std::optional<Occurrence> event = CurrentOccurrence(schedule, types, at);
            if (event && now >= event->start &&
                std::ranges::none_of(events, [&](const Occurrence& held) { return held.id == event->id; }))
                events.push_back(*event);
        }
        for (const Occurrence& event : events) {
            const std::string key = TeamTournamentEventKey(event.start);
            // After the end the time stands still, so later runs arrive at the same final score.
            const std::int64_t until = std::min(now, event.end);
            for (const WorldTeam& team : *teams) {
                const Result<Json> record = records.Read(transaction, team.group.id, key);
                if (!record)
                    return Error{record.Message()};
                const Json& entries = (*record)["UserData"];
                // The team has not been set up for this event, so there is nothing to move.
                if (!entries.AsObject())
                    continue;
                // Goes through the residents only, so the entries of players are not touched.
                for (const Resident& member : team.members) {
                    const Json& entry = entries[member.Player()];
                    // An entry that is absent or has no such flag is passed over, just like one
                    // that is false.
                    if (entry["HasJoined"].AsBool() != true)
                        continue;
                    const std::int64_t start = entry["StartScore"].AsInteger().value_or(0);
                    // A start score of 500 and 40 points won give 540, however often the job ran
                    // before.
                    const std::int64_t end = start + TeamTournamentPoints(member, event.start, until);
                    // Residents win points slowly, so many runs find the score unchanged and are
                    // spared the write.
                    if (entry["EndScore"].AsInteger() == end)
                        continue;
                    if (Status set = records.SetEndScore(transaction, team.group.id, key, member.Player(), end); !set)
                        return set;
                    ++moved;
                }
            }
        }
        return {};
    });
    return done ? Result<int>(moved) : Error{done.Message()};
}

} // namespace quorvel::server::world
