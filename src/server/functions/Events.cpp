/*
 * Runs two live events, a tournament and a word race, from a shared schedule kept in title data. A
 * setup function finds the occurrence that is on, binds the caller to it and stores whom they
 * compete with: a group in the tournament, a few opponents in the race. The matching getter reads
 * that stored state back, reckons points and answers rows as JSON, so scores need a setup first.
 * Competitors are real players, scored from posted statistics, or residents, scored from the
 * clock. Times are milliseconds in UTC, and the occurrence's id ties memberships, groups and
 * opponents together.
 */
#include "server/functions/Events.h"

#include "server/Clock.h"
#include "server/Context.h"
#include "server/api/Checks.h"
#include "server/boards/Boards.h"
#include "server/boards/Leaderboards.h"
#include "server/db/Events.h"
#include "server/db/PlayerData.h"
#include "server/functions/Functions.h"
#include "server/world/Schedule.h"
#include "wire/Errors.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace quorvel::server {
namespace {

constexpr std::string_view Schedule = "all_feature_timeline";
constexpr std::int64_t Hour = 3600 * 1000;
constexpr std::int64_t Day = 24 * Hour;

/// Others listed beside the caller for a tournament group: the screens show 80 rows.
constexpr int GroupOthers = 79;
// A full race is thus the caller and two others; both the draw and the writing back into an
// opponent's race stop at this number.
constexpr std::size_t RaceOpponents = 2;
/// What a level won brings a resident in a tournament, and in a race.
constexpr std::int64_t TournamentPointsPerLevel = 10;
constexpr std::int64_t RacePointsPerLevel = 1;

// What differs between the two events when the running occurrence is looked up. `name` is also the
// key under which memberships are bound, read and unbound, so changing it would lose sight of
// those already stored.
struct Feature {
    std::string_view name;
    /// The title data of its event types.
    std::string_view types;
};
constexpr Feature Tournament{"tournament", "se_tnm_config"};
constexpr Feature WordRace{"word_race", "se_race_config"};

// A real number is cut toward zero, so a Duration of 1.5 counts as one hour. A value that is no
// number gives 0.
std::int64_t Number(const Json& value)
{
    if (const auto whole = value.AsInteger())
        return *whole;
    if (const auto real = value.AsReal())
        return static_cast<std::int64_t>(*real);
    return 0;
}

/// "yyyy/MM/dd", with anything after the day ignored; milliseconds at its midnight (UTC).
std::optional<std::int64_t> ParseDay(std::string_view text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    // The length is checked before the scan, so "2024/3/5" with its 8 characters is refused though
    // its fields would read. The copy gives sscanf the terminating null that a string_view need
    // not have.
    if (text.size() < 10 ||
        std::sscanf(std::string(text.substr(0, 10)).c_str(), "%4d/%2u/%2u", &year, &month, &day) != 3)
        return std::nullopt;
    return DayStart(year, month, day);
}

/// "hh:mm" as milliseconds after midnight; empty or unreadable is midnight.
std::int64_t ParseTime(std::string_view text)
{
    unsigned hours = 0;
    unsigned minutes = 0;
    // Out of range counts as unreadable: "24:00" gives midnight of the same day, not of the next.
    // "18:30" gives 18 * 3,600,000 + 30 * 60,000 = 66,600,000.
    if (std::sscanf(std::string(text).c_str(), "%2u:%2u", &hours, &minutes) != 2 || hours > 23 || minutes > 59)
        return 0;
    return std::int64_t(hours) * Hour + std::int64_t(minutes) * 60 * 1000;
}

// Builds the key under which memberships, groups and race opponents are stored, so a change of
// format would cut players off from an occurrence already begun. A type "cup" starting on 5 March
// 2024 at 18:30 gives "cup_20240305-1830"; at midnight it is "cup_20240305". Entries of one type
// with the same start share an id.
std::string OccurrenceId(std::string_view type, std::int64_t start)
{
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(start)};
    // Rounds down rather than toward zero, so that what is left over as the time of day is never
    // negative.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<minutes>(at - day)};
    std::string id =
        fmt::format("{}_{:04}{:02}{:02}", type, int(date.year()), unsigned(date.month()), unsigned(date.day()));
    if (time.hours().count() != 0 || time.minutes().count() != 0)
        id += fmt::format("-{:02}{:02}", time.hours().count(), time.minutes().count());
    return id;
}

/// The same on every machine, unlike std::hash.
std::size_t Spread(std::string_view text)
{
    std::uint64_t hash = 14'695'981'039'346'656'037ULL;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // make the result differ between machines. The product wraps at 64 bits, which is well defined
    // for unsigned numbers.
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1'099'511'628'211ULL;
    return std::size_t(hash);
}

// One row to be shown. `points` holds a score from Points, a level from ActiveNear, and 0 where a
// group is listed without scores.
struct Member {
    std::string player;
    std::int64_t points = 0;
};

// Rows keep the order of `members`; ranking changes just the rank written into a row, so the
// caller stays first when listed first. Without `ranked`, a row's rank is its place in the list.
Json::Array Rows(const std::vector<Member>& members, const std::unordered_map<std::string, boards::Profile>& profiles,
                 bool ranked)
{
    // Ranks by points, the higher first; of equal points the one listed earlier.
    std::vector<std::size_t> order(members.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::ranges::stable_sort(order,
                             [&](std::size_t a, std::size_t b) { return members[a].points > members[b].points; });
    // Turns the sorted order around, from "who is at this rank" to "which rank has this member",
    // counting from 0. Points of 10, 30, 30 sort to the indices 1, 2, 0, which gives the ranks 2,
    // 0, 1.
    std::vector<std::int64_t> ranks(members.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        ranks[order[rank]] = std::int64_t(rank);
    Json::Array rows;
    for (std::size_t index = 0; index < members.size(); ++index) {
        // `profiles` must hold each member: at() throws on a missing one.
        const boards::Profile& profile = profiles.at(members[index].player);
        Json row = boards::Row(profile, ranked ? ranks[index] : std::int64_t(index), members[index].points);
        // "Id" is put ahead of the fields that the board's row brings, which are copied behind it
        // in their own order.
        Json::Object fields{{"Id", members[index].player}};
        for (auto& field : *row.AsObject())
            fields.push_back(field);
        rows.emplace_back(std::move(fields));
    }
    return rows;
}

/// The functions' shared state: the name filter.
struct Events {
    // Copied from the context when the functions are added, and not changed by them afterwards.
    std::shared_ptr<const wire::NameOffensive> names;

    // Separates two kinds of failure: a failed read is a database fault, while a schedule without
    // a fitting entry is a NotFound refusal that names the feature.
    Outcome<Occurrence> Current(Call& call, db::Transaction& transaction, const Feature& feature,
                                std::int64_t now) const
    {
        const std::vector<std::string> keys{std::string(Schedule), std::string(feature.types)};
        Result<db::TextMap> read = db::ReadShared(transaction, db::Shared::TitleData, keys);
        if (!read)
            return DatabaseFault();
        db::TextMap data = *std::move(read);
        // Has to come before the parsing below, which reads the texts as they stand in `data`
        // after this call.
        world::AddPlannedSchedule(call.context.schedule.get(), keys, data, now);
        // A missing key or unreadable JSON becomes an empty value instead of a fault.
        // CurrentOccurrence finds no lists in it, so the caller is told that nothing is running.
        const auto parsed = [&](std::string_view key) {
            const auto found = data.find(std::string(key));
            if (found == data.end())
                return Json();
            Result<Json> json = Json::Parse(found->second);
            return json ? *std::move(json) : Json();
        };
        if (std::optional<Occurrence> current = CurrentOccurrence(parsed(Schedule), parsed(feature.types), now))
            return *current;
        return Refuse(wire::Errors::NotFound, "No " + std::string(feature.name) + " is running");
    }

    // Reads the profiles of all members with one call, keyed by player id, as Rows looks them up.
    Outcome<std::unordered_map<std::string, boards::Profile>> Profiles(Call& call, db::Transaction& transaction,
                                                                       const std::vector<Member>& members) const
    {
        std::vector<std::string> players;
        for (const Member& member : members)
            players.push_back(member.player);
        auto profiles = boards::ReadProfiles(transaction, *call.context.boards, *names, players, call.now);
        if (!profiles)
            return DatabaseFault();
        return *std::move(profiles);
    }

    // The last step of both getters. `ranked` is false for lists that tell who takes part, and
    // true for lists with scores.
    Outcome<std::string> Answer(Call& call, db::Transaction& transaction, const std::vector<Member>& members,
                                bool ranked) const
    {
        auto profiles = Profiles(call, transaction, members);
        if (!profiles)
            return profiles.Fault();
        return Json(Rows(members, *profiles, ranked)).Dump();
    }

    /// The caller first, then others who posted their level in the last 7 days, the nearest level first.
    Outcome<std::vector<Member>> ActiveNear(Call& call, db::Transaction& transaction) const
    {
        const auto own = db::StatisticOf(transaction, "User7DaysActive", {call.player});
        if (!own)
            return DatabaseFault();
        // A caller who has posted no level counts as level 0, so the lowest levels are the
        // nearest.
        const std::int64_t level = own->empty() ? 0 : own->front().value;
        // Asks for as many real players as the list could use if no resident were nearer.
        const auto real =
            db::NearestActive(transaction, "User7DaysActive", level, call.now - 7 * Day, call.player, GroupOthers);
        if (!real)
            return DatabaseFault();
        std::vector<std::pair<std::int64_t, Member>> others;
        for (const db::StatisticRow& row : *real)
            others.push_back({row.value, {row.player, row.value}});
        // All residents enter the comparison with their level at this moment, so a resident of the
        // caller's level comes before a real player further off.
        for (const world::Resident& resident : call.context.boards->Residents())
            others.push_back({resident.Level(call.now), {resident.Player(), resident.Level(call.now)}});
        // Being stable, the sort leaves real players ahead of residents at the same distance,
        // since they were added first. For a caller at level 50, a real player at 47 comes before
        // a resident at 53.
        std::ranges::stable_sort(others, [&](const auto& a, const auto& b) {
            return std::abs(a.first - level) < std::abs(b.first - level);
        });
        // The caller is put in outside the limit: 1 + 79 makes the 80 rows of the screens.
        std::vector<Member> members{{call.player, level}};
        for (std::size_t index = 0; index < others.size() && index < std::size_t(GroupOthers); ++index)
            members.push_back(others[index].second);
        return members;
    }

    /// Puts the caller, unless placed already, in the occurrence's first group with room for a player, beside those
    /// placed there before. A new group takes the active players of the caller's level who have no group yet, so
    /// that they find the caller there when they join, and residents, so that a player alone has company.
    Outcome<bool> PlaceInGroup(Call& call, db::Transaction& transaction, const std::string& occurrence) const
    {
        const auto placed = db::GroupOf(transaction, occurrence, call.player);
        if (!placed)
            return DatabaseFault();
        // A placement lasts for the occurrence: a repeated setup ends here, without waiting for
        // the lock, and so does the first setup of a player whom another caller's group has taken
        // in.
        if (*placed)
            return true;
        // A group's size is its invariant: the occurrence's row is held while its groups are counted and filled.
        if (!db::LockPlacements(transaction, occurrence))
            return DatabaseFault();
        const auto group = db::GroupWithRoom(transaction, occurrence, GroupOthers + 1);
        if (!group)
            return DatabaseFault();
        // Read before the caller is placed, because an empty list is the sign of a new group. Read
        // afterwards, it would hold the caller, and the new group would never be filled.
        const auto already = db::GroupMembers(transaction, occurrence, *group);
        if (!already)
            return DatabaseFault();
        if (!db::Place(transaction, occurrence, *group, call.player, call.now))
            return DatabaseFault();
        // A group with members was filled by the caller who opened it, so a later one just takes a
        // free place.
        if (!already->empty())
            return true;
        const auto near = ActiveNear(call, transaction);
        if (!near)
            return near.Fault();
        for (const Member& member : *near) {
            // ActiveNear lists the caller first, and the caller was placed above.
            if (member.player == call.player)
                continue;
            // A real player belongs to one group only; residents keep every group company.
            if (!call.context.boards->ResidentOf(member.player)) {
                const auto theirs = db::GroupOf(transaction, occurrence, member.player);
                if (!theirs)
                    return DatabaseFault();
                // Those skipped are not replaced, so their places stay free for later callers. If
                // 9 of the 79 others have a group already, the new one starts with 71 members and
                // has room for 9 more.
                if (*theirs)
                    continue;
            }
            if (!db::Place(transaction, occurrence, *group, member.player, call.now))
                return DatabaseFault();
        }
        return true;
    }

    /// The caller's group in the occurrence, the caller first, at most as many as the screens show; none when the
    /// caller was never placed in it.
    Outcome<std::optional<std::vector<std::string>>> GroupRows(Call& call, db::Transaction& transaction,
                                                               const std::string& occurrence) const
    {
        const auto group = db::GroupOf(transaction, occurrence, call.player);
        if (!group)
            return DatabaseFault();
        // The inner empty value means "not placed" and is no fault, so getUserDataTournament can
        // fall back to another list.
        if (!*group)
            return std::optional<std::vector<std::string>>();
        const auto members = db::GroupMembers(transaction, occurrence, **group);
        if (!members)
            return DatabaseFault();
        std::vector<std::string> players{call.player};
        for (const std::string& player : *members) {
            // The stored order may have the caller anywhere, so they are skipped here after being
            // put first. The limit counts them too, which leaves room for 79 others.
            if (player != call.player && players.size() < std::size_t(GroupOthers + 1))
                players.push_back(player);
        }
        return std::optional(std::move(players));
    }

    /// What each player of a group has won in the occurrence: a real player's statistic when posted since they
    /// joined, a resident's reckoned from the clock up to the end.
    Outcome<std::vector<Member>> Points(Call& call, db::Transaction& transaction, std::string_view statistic,
                                        const std::vector<std::pair<std::string, std::int64_t>>& joined,
                                        std::int64_t end, std::int64_t perLevel) const
    {
        // Residents are left out of the statistics read, since their points are reckoned below.
        std::vector<std::string> real;
        for (const auto& [player, at] : joined) {
            if (!call.context.boards->ResidentOf(player))
                real.push_back(player);
        }
        const auto values = db::StatisticOf(transaction, statistic, real);
        if (!values)
            return DatabaseFault();
        std::vector<Member> members;
        for (const auto& [player, at] : joined) {
            // Stays at 0 for a real player without a statistic or with one from before they
            // joined. The answer keeps the order of `joined`, which decides equal ranks later.
            Member member{player, 0};
            if (const world::Resident* resident = call.context.boards->ResidentOf(player)) {
                // Stopping at the end freezes a resident's score once the occurrence is over,
                // however late the caller asks.
                member.points = resident->EventPoints(at, std::min(call.now, end), perLevel);
            } else {
                for (const db::StatisticRow& row : *values) {
                    // A value posted before the player joined belongs to something earlier and
                    // must not count. For a player who joined at 5000, an update at 4000 leaves 0
                    // points, while one at 5000 counts. The value is taken whole, not as a gain
                    // since joining.
                    if (row.player == player && row.updated >= at)
                        member.points = row.value;
                }
            }
            members.push_back(std::move(member));
        }
        return members;
    }
};

// Copies the start and end into the membership, so the getters can score an occurrence without
// finding it on the schedule again.
db::Membership Joining(const Occurrence& occurrence, std::int64_t now)
{
    return {.occurrence = occurrence.id, .joined = now, .starts = occurrence.start, .ends = occurrence.end};
}

// The check that each of the six functions makes first. The setup and reset functions need the
// name to be valid but make no further use of it; the getters choose their answer by it.
Outcome<std::string> Argument(const Json& arguments)
{
    Outcome<std::string> name = TextArgument(arguments, "Leaderboardname");
    if (!name)
        return name;
    if (auto refused = CheckKey("Leaderboardname", *name))
        return *refused;
    return name;
}

} // namespace

// Goes through the entries in their order and returns the first that fits, so when two overlap,
// the earlier in the list wins, not the earlier to start. An entry that cannot be used is passed
// over, and the rest are still tried.
std::optional<Occurrence> CurrentOccurrence(const Json& schedule, const Json& types, std::int64_t now)
{
    const Json::Array* entries = schedule["Schedules"].AsArray();
    const Json::Array* configs = types["Configs"].AsArray();
    if (!entries || !configs)
        return std::nullopt;
    // Points into `types`, which outlives this call. If several entries are called "default", the
    // last one counts.
    const Json* fallback = nullptr;
    for (const Json& config : *configs) {
        if (const std::string* id = config["EventId"].AsText(); id && *id == "default")
            fallback = &config;
    }
    // Reads a setting of a type, falling back to the "default" entry when it is not filled in.
    // Null, an empty text, false and a zero read as a real number all count as not filled in.
    // Without a "default" entry, the type's own value is returned as it is.
    const auto field = [&](const Json& config, std::string_view name) -> const Json& {
        const Json& own = config[name];
        const bool empty = own.IsNull() || (own.AsText() && own.AsText()->empty()) || own.AsBool() == false ||
                           (own.AsReal() && *own.AsReal() == 0);
        return empty && fallback ? (*fallback)[name] : own;
    };
    for (const Json& entry : *entries) {
        const std::string* date = entry["Date"].AsText();
        const std::string* type = entry["EventId"].AsText();
        if (!date || !type)
            continue;
        const auto config = std::ranges::find_if(*configs, [&](const Json& each) {
            const std::string* id = each["EventId"].AsText();
            return id && *id == *type;
        });
        // Enable must read as a boolean true, in the type or by default; a text or a number there
        // leaves the type off.
        if (config == configs->end() || field(*config, "Enable").AsBool() != true)
            continue;
        const std::optional<std::int64_t> day = ParseDay(*date);
        if (!day)
            continue;
        const std::string* startTime = field(*config, "StartTime").AsText();
        // A StartTime that is missing or no text means midnight, the same as an empty one.
        const std::int64_t start = *day + ParseTime(startTime ? *startTime : "");
        // Duration and NotifyDuration are in whole hours; Number drops any fraction.
        const std::int64_t end = start + Number(field(*config, "Duration")) * Hour;
        const std::int64_t notice = Number(field(*config, "NotifyDuration")) * Hour;
        // The notice opens the window early, and the end itself is outside it. With the date
        // 2024/03/05, StartTime "18:00", Duration 48 and NotifyDuration 24, the occurrence runs
        // from 5 March 18:00 to 7 March 18:00 and is found from 4 March 18:00 on.
        if (now >= start - notice && now < end)
            return Occurrence{.id = OccurrenceId(*type, start), .start = start, .end = end};
    }
    return std::nullopt;
}

void AddEventFunctions(Context& context)
{
    // Shared by the functions that capture it, which keep it alive after this call returns. The
    // context's names and functions must be set before this is called.
    auto events = std::make_shared<Events>();
    events->names = context.names;
    Functions& functions = *context.functions;

    functions.Add("setupTournament",
                  [events](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
                      if (auto name = Argument(arguments); !name)
                          return name.Fault();
                      const Outcome<Occurrence> occurrence = events->Current(call, transaction, Tournament, call.now);
                      if (!occurrence)
                          return occurrence.Fault();
                      // Placement comes before binding, but both belong to the call's transaction.
                      // It may be the caller who opens the group, or one whom an earlier caller's
                      // group has taken in.
                      if (auto placed = events->PlaceInGroup(call, transaction, occurrence->id); !placed)
                          return placed.Fault();
                      // Binds the caller alone. Real players drawn into the group stay unbound
                      // until their own setup, and until then the scores leave them out.
                      if (!db::Bind(transaction, Tournament.name, Joining(*occurrence, call.now), call.player))
                          return DatabaseFault();
                      return Json(Json::Object{{"Occurrence", occurrence->id}}).Dump();
                  });

    functions.Add(
        "getUserDataTournament",
        [events](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
            const Outcome<std::string> name = Argument(arguments);
            if (!name)
                return name.Fault();
            // This name asks for the company without scores; any other is taken as the name of the
            // statistic to rank by.
            if (*name == "User7DaysActive") {
                // The caller's group once set up in the running occurrence; before, those it would draw from.
                if (const Outcome<Occurrence> occurrence = events->Current(call, transaction, Tournament, call.now)) {
                    const auto group = events->GroupRows(call, transaction, occurrence->id);
                    if (!group)
                        return group.Fault();
                    if (*group) {
                        std::vector<Member> members;
                        // The points are 0 because this list shows who is in the group, not how
                        // they stand.
                        for (const std::string& player : **group)
                            members.push_back({player, 0});
                        return events->Answer(call, transaction, members, false);
                    }
                }
                const auto group = events->ActiveNear(call, transaction);
                if (!group)
                    return group.Fault();
                return events->Answer(call, transaction, *group, false);
            }
            // Goes by the caller's latest membership rather than the running occurrence, so the
            // final standing can still be read after the end.
            const auto membership = db::LatestMembership(transaction, Tournament.name, call.player);
            if (!membership)
                return DatabaseFault();
            if (!*membership)
                return Refuse(wire::Errors::NotFound, "The player has not joined a tournament");
            const auto joined = db::Members(transaction, Tournament.name, (*membership)->occurrence);
            if (!joined)
                return DatabaseFault();
            const auto group = events->GroupRows(call, transaction, (*membership)->occurrence);
            if (!group)
                return group.Fault();
            // The residents' points run from the occurrence's start to its end, whenever they were placed; a real
            // player's from when they joined.
            std::vector<std::pair<std::string, std::int64_t>> from;
            // Empty for a player who was placed in the group by another's setup but has not
            // joined.
            const auto joinedAt = [&](const std::string& player) -> std::optional<std::int64_t> {
                for (const auto& [each, at] : *joined) {
                    if (each == player)
                        return at;
                }
                return std::nullopt;
            };
            if (*group) {
                // Of the real players, those who have joined.
                for (const std::string& player : **group) {
                    if (call.context.boards->ResidentOf(player))
                        from.emplace_back(player, (*membership)->starts);
                    else if (const auto at = joinedAt(player))
                        from.emplace_back(player, *at);
                }
            } else {
                // Joined before groups were kept: everyone bound to the occurrence.
                for (const auto& [player, at] : *joined)
                    from.emplace_back(player, call.context.boards->ResidentOf(player) ? (*membership)->starts : at);
            }
            // The end comes from the membership, so residents' scores stop there, and the
            // requested name serves as the statistic for real players.
            const auto members =
                events->Points(call, transaction, *name, from, (*membership)->ends, TournamentPointsPerLevel);
            if (!members)
                return members.Fault();
            return events->Answer(call, transaction, *members, true);
        });

    functions.Add("resetTournament",
                  [](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
                      if (auto name = Argument(arguments); !name)
                          return name.Fault();
                      // Drops the binding and asks for nothing else to be removed; the group
                      // placement is not touched by this function.
                      if (!db::Unbind(transaction, Tournament.name, call.player))
                          return DatabaseFault();
                      return std::string("{}");
                  });

    functions.Add(
        "setupWordRaceV2",
        [events](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
            if (auto name = Argument(arguments); !name)
                return name.Fault();
            const Outcome<Occurrence> occurrence = events->Current(call, transaction, WordRace, call.now);
            if (!occurrence)
                return occurrence.Fault();
            // Bound before the members are read below, so that list can hold the caller, who has
            // to be skipped when opponents are drawn.
            if (!db::Bind(transaction, WordRace.name, Joining(*occurrence, call.now), call.player))
                return DatabaseFault();
            const auto kept = db::RaceOpponents(transaction, occurrence->id, call.player);
            if (!kept)
                return DatabaseFault();
            // Opponents are drawn once and then kept, so a repeated setup shows the same rivals.
            // They may also have been written by another racer's setup. An empty list counts as
            // not drawn.
            if (kept->empty()) {
                // Real racers of the same occurrence, the latest to join first, then residents.
                const auto joined = db::Members(transaction, WordRace.name, occurrence->id);
                if (!joined)
                    return DatabaseFault();
                std::vector<std::string> opponents;
                // Walks from the back of the list, where the latest to join stand, and stops as
                // soon as the race is full.
                for (auto at = joined->rbegin(); at != joined->rend() && opponents.size() < RaceOpponents; ++at) {
                    if (at->first != call.player)
                        opponents.push_back(at->first);
                }
                const auto& residents = call.context.boards->Residents();
                // The starting resident follows from the occurrence and the caller, which spreads
                // racers over the residents yet gives the same pick each time. The max avoids a
                // division by zero when there are no residents.
                const std::size_t first =
                    Spread(occurrence->id + call.player) % std::max<std::size_t>(1, residents.size());
                // Fills the places left over, wrapping at the end of the list: with 5 residents
                // and a start at 4, the picks are 4 and then 0. The index stays below the number
                // of residents, so none is picked twice.
                for (std::size_t index = 0; index < residents.size() && opponents.size() < RaceOpponents; ++index)
                    opponents.push_back(residents[(first + index) % residents.size()].Player());
                if (!db::KeepRaceOpponents(transaction, occurrence->id, call.player, opponents))
                    return DatabaseFault();
                // A real player raced against joins that player's race too, while it has room, so that both see
                // each other; residents never race back.
                for (const std::string& opponent : opponents) {
                    if (call.context.boards->ResidentOf(opponent))
                        continue;
                    const auto kept = db::RaceOpponents(transaction, occurrence->id, opponent);
                    if (!kept)
                        return DatabaseFault();
                    std::vector<std::string> theirs = *kept;
                    // A full race is left alone, so the link can be one-sided: the caller races
                    // that player without appearing in their race. The count keeps the caller from
                    // being listed twice.
                    if (theirs.size() >= RaceOpponents || std::ranges::count(theirs, call.player) > 0)
                        continue;
                    theirs.push_back(call.player);
                    if (!db::KeepRaceOpponents(transaction, occurrence->id, opponent, theirs))
                        return DatabaseFault();
                }
            }
            return Json(Json::Object{{"Occurrence", occurrence->id}}).Dump();
        });

    functions.Add("getUserDataWordRaceV2",
                  [events](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
                      const Outcome<std::string> name = Argument(arguments);
                      if (!name)
                          return name.Fault();
                      // As in the tournament, the latest membership decides, so a finished race
                      // can still be read.
                      const auto membership = db::LatestMembership(transaction, WordRace.name, call.player);
                      if (!membership)
                          return DatabaseFault();
                      if (!*membership)
                          return Refuse(wire::Errors::NotFound, "The player has not joined a race");
                      const std::string& occurrence = (*membership)->occurrence;
                      const auto opponents = db::RaceOpponents(transaction, occurrence, call.player);
                      if (!opponents)
                          return DatabaseFault();
                      const auto joined = db::Members(transaction, WordRace.name, occurrence);
                      if (!joined)
                          return DatabaseFault();
                      // Any opponent not found among the members gets the caller's own joining
                      // time, which is how residents are dated here. In the tournament they are
                      // dated from the occurrence's start instead.
                      const auto joinedAt = [&](const std::string& player) {
                          for (const auto& [each, at] : *joined) {
                              if (each == player)
                                  return at;
                          }
                          // A resident races from when the caller joined.
                          return (*membership)->joined;
                      };
                      const std::int64_t end = (*membership)->ends;
                      std::vector<std::pair<std::string, std::int64_t>> racers;
                      // That name asks for the opponents alone; with any other the caller is put
                      // first. It does not choose the statistic, which is "WordRace" in either
                      // case.
                      if (*name != "WordRaceActiveUsers")
                          racers.emplace_back(call.player, (*membership)->joined);
                      for (const std::string& opponent : *opponents)
                          racers.emplace_back(opponent, joinedAt(opponent));
                      const auto members =
                          events->Points(call, transaction, "WordRace", racers, end, RacePointsPerLevel);
                      if (!members)
                          return members.Fault();
                      return events->Answer(call, transaction, *members, true);
                  });

    functions.Add(
        "resetWordRace", [](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
            if (auto name = Argument(arguments); !name)
                return name.Fault();
            // Drops the kept races along with the binding, because setup draws new opponents just
            // when none are kept. If the first step fails, the second is not tried.
            if (!db::Unbind(transaction, WordRace.name, call.player) || !db::DropRaces(transaction, call.player))
                return DatabaseFault();
            return std::string("{}");
        });
}

} // namespace quorvel::server
