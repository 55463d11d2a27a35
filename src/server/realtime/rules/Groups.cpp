#include "wire/Groups.h"

#include "server/boards/StatisticRise.h"
#include "server/realtime/rules/Rule.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

// groups/<gid>: a team's record. It is made whole by its creator, who leads it; after that each property has its own
// rule, and a write must satisfy the rule of every property and entry it changes. "Member" means in the backend group,
// whatever the record's member entries say; the admin holds the backend group's admins' role and is named as leader
// (or takes the lead of a team whose named leader has left).

namespace quorvel::server::realtime::rules {

namespace {

constexpr std::array AdminEdits{"groupName", "groupDescription", "groupType", "requiredBrilliance", "teamBadge"};
/// What a team's tournament record is made with, and keeps: the draw of its bracket and the event it is for.
constexpr std::array SetUpOnce{"HasStartedEvent", "EventStartDate", "groupIds"};
constexpr std::array RecordKeys{"groupId",
                                "groupType",
                                "groupName",
                                "groupDescription",
                                "requiredBrilliance",
                                "teamBadge",
                                "groupAdminId",
                                "onlineAdminId",
                                "memberIds",
                                "requestMemberIds",
                                "onlineMemberIds",
                                "onlineMemberIds_v2",
                                "memberIds_v2",
                                "requestMemberIds_v2",
                                "onlineMemberIds_v3",
                                "leaderboard",
                                "timestamp",
                                "latestMessageTimestamp",
                                "tournamentData",
                                "currentTeamTournamentEventDate"};
/// The brilliance that a team may ask of those who join, as the team forms offer it.
constexpr std::array RequiredBrilliance{0, 5000, 25000, 50000};
constexpr std::array BadgeParts{"iconId", "patternId", "backgroundId", "colorId"};
constexpr std::array BoardEntryKeys{"userId", "nickname", "avatarId", "brilliance", "helpCount", "rank"};

/// What a property of a team's record holds, as the game reads it.
enum class Shape { Text, Number, Texts, Map };

Shape ShapeOf(std::string_view key)
{
    constexpr std::array Texts{"groupId",      "groupName",     "groupDescription",
                               "groupAdminId", "onlineAdminId", "currentTeamTournamentEventDate"};
    constexpr std::array Numbers{"groupType", "requiredBrilliance", "timestamp", "latestMessageTimestamp"};
    constexpr std::array Lists{"memberIds", "requestMemberIds", "onlineMemberIds", "onlineMemberIds_v2"};
    if (std::ranges::find(Texts, key) != Texts.end())
        return Shape::Text;
    if (std::ranges::find(Numbers, key) != Numbers.end())
        return Shape::Number;
    if (std::ranges::find(Lists, key) != Lists.end())
        return Shape::Texts;
    return Shape::Map;
}

/// Whether `value` has the shape that the game reads the property as: a team whose record holds one of another shape
/// cannot be read at all, and drops out of every player's list of teams. Null is the property's absence.
bool HasShape(const Json& value, Shape shape)
{
    if (value.IsNull())
        return true;
    switch (shape) {
    case Shape::Text: return value.AsText() != nullptr;
    case Shape::Number: return value.AsInteger().has_value() || value == wire::realtime::ServerTimestamp();
    case Shape::Texts:
        // A list may come back as a map of its items by position.
        return (value.AsArray() || value.AsObject()) &&
               std::ranges::all_of(ChildrenOf(value), [](const auto& item) { return item.second.AsText() != nullptr; });
    case Shape::Map: return value.AsObject() != nullptr;
    }
    return false;
}

/// A whole number that a 32-bit field of the game holds, at least `least`.
bool IsCount(const Json& value, std::int64_t least = 0)
{
    const std::optional<std::int64_t> number = value.AsInteger();
    return number && *number >= least && *number <= std::numeric_limits<std::int32_t>::max();
}

/// A team's badge: its four indexes into the badge pieces, and nothing else.
bool IsBadge(const Json& badge)
{
    if (!badge.AsObject())
        return false;
    for (const auto& [key, value] : ChildrenOf(badge))
        if (std::ranges::find(BadgeParts, key) == BadgeParts.end() || !IsCount(value))
            return false;
    return true;
}

/// A member's entry on the team's board, as the game writes it: its name bounded as every board's names are.
bool IsBoardEntry(const Json& entry)
{
    if (!entry.AsObject())
        return false;
    for (const auto& [key, value] : ChildrenOf(entry)) {
        if (std::ranges::find(BoardEntryKeys, key) == BoardEntryKeys.end())
            return false;
        const bool fits = key == "userId"     ? value.AsText() != nullptr
                          : key == "nickname" ? IsShownName(value, wire::MaxLengthPlayerName)
                                              : IsCount(value);
        if (!fits)
            return false;
    }
    return true;
}

class GroupRule {
public:
    GroupRule(Ask& ask, std::string_view player, const RecordWrite& write)
        : ask(ask), player(player), write(write), team(ask, write.record.Keys().at(1))
    {}

    Refusal Check()
    {
        const Json& before = write.before;
        const Json& after = write.after;
        // A team's name is shown to every player as it is written: bounded, with no control or format characters.
        // And as the team forms let a player make one: 3 characters at least, with no offensive word.
        if (const std::string* name = after["groupName"].AsText();
            name && !Same(before["groupName"], after["groupName"]) &&
            (!wire::IsLongEnoughTeamName(*name) || wire::ShownName(*name, wire::MaxLengthTeamName) != *name ||
             ask.IsOffensive(*name)))
            return No("a team's name has 3 to 15 characters, none of them control or format characters, and no "
                      "offensive word");
        if (after.IsNull() && !before.IsNull()) {
            // The leader deletes the backend group and the record side by side, so the record may outlive the group.
            if (!team.IsAdmin(player) && !(team.NamedLeader() == player && !team.InBackend()))
                return Refused(write.record, "only the team's admin deletes it");
            return {};
        }
        // Whoever writes, no property is left in a shape that the game cannot read.
        for (const std::string& key : KeysOf(before, after))
            if (std::ranges::find(RecordKeys, key) != RecordKeys.end() && !Same(before[key], after[key]) &&
                !HasShape(after[key], ShapeOf(key)))
                return No(fmt::format("a team's {} is not of the kind that the game reads", key));
        if (before.IsNull())
            return Create();
        for (const std::string& key : KeysOf(before, after)) {
            if (Same(before[key], after[key]))
                continue;
            if (Refusal refusal = Property(key, before[key], after[key]))
                return refusal;
        }
        return {};
    }

private:
    Ask& ask;
    std::string_view player;
    const RecordWrite& write;
    Team team;

    Refusal No(std::string_view why) const { return Refused(write.record, why); }

    bool Admin() { return team.IsAdmin(player); }
    bool Member() { return team.IsMember(player); }
    /// Whether x belongs to the team: the backend group's word, which no write of the record changes.
    bool MemberAfter(std::string_view x) { return team.IsMember(x); }

    /// What the admin's edits may set: the values that the team forms offer.
    Refusal Setting(std::string_view key, const Json& before, const Json& after) const
    {
        if (key == "groupDescription" && !after.IsNull() &&
            !(after.AsText() && IsTypedText(*after.AsText(), MaxDescriptionCharacters, true)))
            return No(fmt::format("a team's description has at most {} characters, none of them control characters",
                                  MaxDescriptionCharacters));
        if (key == "groupDescription" && ask.IsOffensive(TextOf(after)))
            return No("a team's description holds no offensive word");
        if (key == "groupType") {
            // A team made in advance stays one, and a player's team stays a player's.
            const std::optional<std::int64_t> type = after.AsInteger();
            const std::int64_t was = before.AsInteger().value_or(0);
            if (!type || *type < 0 || *type > 3 || (*type & 2) != (was & 2))
                return No("a team lets anyone join or asks for requests, as it did when it was made");
        }
        if (key == "requiredBrilliance" && !after.IsNull() &&
            std::ranges::find(RequiredBrilliance, after.AsInteger().value_or(-1)) == RequiredBrilliance.end())
            return No("a team asks for 0, 5000, 25000 or 50000 brilliance");
        if (key == "teamBadge" && !after.IsNull() && !IsBadge(after))
            return No("a team's badge is its four indexes");
        return {};
    }

    /// A member's brilliance on the team's board is the member's own, which the server holds: ahead of it by one won
    /// level at most, as the board may be written before the figure is posted.
    bool Earned(std::string_view x, const Json& entry) const
    {
        return entry["brilliance"].AsInteger().value_or(0) <= ask.Brilliance(x) + boards::MostBrilliancePerLevel;
    }

    /// A member's tournament entry: its figures whole numbers, and its points won level by level from the brilliance
    /// that the member started with.
    bool TournamentEntry(std::string_view x, const Json& was, const Json& now) const
    {
        if (now.IsNull())
            return true;
        if (!now.AsObject())
            return false;
        for (const std::string_view figure : {"StartScore", "EndScore"})
            if (!now[figure].IsNull() && !IsCount(now[figure]))
                return false;
        const std::int64_t start = now["StartScore"].AsInteger().value_or(0);
        const std::int64_t end = now["EndScore"].AsInteger().value_or(0);
        if (was.IsNull())
            return start <= ask.Brilliance(x) + boards::MostBrilliancePerLevel &&
                   end - start <= boards::MostTournamentPointsPerLevel;
        return Same(was["StartScore"], now["StartScore"]) &&
               end - was["EndScore"].AsInteger().value_or(0) <= boards::MostTournamentPointsPerLevel;
    }

    /// A join time that the server's clock bears out.
    bool RecentJoinTime(const Json& value) const
    {
        const std::optional<std::int64_t> seconds = value.AsInteger();
        return seconds && std::abs(*seconds - ask.NowMs() / 1000) <= JoinTimeLeewaySeconds;
    }

    Refusal Create()
    {
        const Json& after = write.after;
        if (TextOf(after["groupId"]) != team.Id())
            return No("no such team");
        if (TextOf(after["groupAdminId"]) != player || !team.HoldsAdminRole(player))
            return No("a team's record is made by its creator, who leads its backend group");
        if (const Json& type = after["groupType"]; !type.IsNull() && type != Json(0) && type != Json(1))
            return No("a team that a player makes lets anyone join or asks for requests");
        for (const std::string_view key : {"groupDescription", "requiredBrilliance", "teamBadge"})
            if (Refusal refusal = Setting(key, Json(), after[key]))
                return refusal;
        for (const auto& [key, value] : ChildrenOf(after))
            if (std::ranges::find(RecordKeys, key) == RecordKeys.end())
                return No(fmt::format("a team's record has no {}", key));
        for (std::string_view map : {"memberIds_v2", "leaderboard", "onlineMemberIds_v3"})
            for (const auto& [key, value] : ChildrenOf(after[map]))
                if (key != player || (map == "leaderboard" && !(IsBoardEntry(value) && Earned(key, value))))
                    return No(fmt::format("a new team holds only its creator in {}", map));
        for (std::string_view map : {"requestMemberIds_v2", "tournamentData"})
            if (!ChildrenOf(after[map]).empty())
                return No(fmt::format("a new team has no {}", map));
        return {};
    }

    Refusal Property(const std::string& key, const Json& before, const Json& after)
    {
        if (std::ranges::find(AdminEdits, key) != AdminEdits.end()) {
            if (!Admin())
                return No(fmt::format("only the team's admin edits {}", key));
            return Setting(key, before, after);
        }
        if (key == "groupAdminId")
            return Leader(after);
        if (key == "onlineAdminId")
            return OnlineAdmin(before, after);
        if (key == "onlineMemberIds" || key == "onlineMemberIds_v2")
            return OldPresence(key, before, after);
        if (key == "onlineMemberIds_v3")
            return Entries(key, before, after, [&](const std::string& x, const Json& value) {
                return x == player && Member() && value == Json(1);
            });
        if (key == "memberIds_v2") {
            if (ChildrenOf(after).size() > std::size_t(wire::GroupMemberLimit) &&
                ChildrenOf(after).size() > ChildrenOf(before).size())
                return No(fmt::format("a team has at most {} members", wire::GroupMemberLimit));
            return Entries(key, before, after,
                           [&](const std::string& x, const Json& value) { return Joins(x, value); });
        }
        if (key == "requestMemberIds_v2")
            return Requests(key, before, after);
        if (key == "memberIds")
            return OldMembers(before, after);
        if (key == "requestMemberIds")
            return OldRequests(before, after);
        if (key == "leaderboard")
            return Entries(key, before, after, [&](const std::string& x, const Json& value) {
                const Json& userId = value["userId"];
                return (userId.IsNull() || TextOf(userId) == x) && IsBoardEntry(value) && Earned(x, value) &&
                       ((x == player && Member()) || (Admin() && MemberAfter(x)));
            });
        if (key == "latestMessageTimestamp") {
            const std::int64_t stored = before.AsInteger().value_or(0);
            // The server's clock itself, as a placeholder, is the surest mark.
            const std::optional<std::int64_t> latest =
                after == wire::realtime::ServerTimestamp() ? std::optional(ask.NowMs()) : after.AsInteger();
            if (!Member())
                return No("only members mark the team's newest message");
            if (!latest || *latest <= stored || *latest > ask.NowMs() + 60'000)
                return No("the newest message's time only moves on, and never past the server's clock");
            return {};
        }
        if (key == "currentTeamTournamentEventDate")
            return Member() ? Refusal() : No("only members set the team's tournament");
        if (key == "tournamentData")
            return Tournaments(before, after);
        return No(fmt::format("{} is fixed when the team is made", key));
    }

    /// Hand-over by the admin to a member who holds the admins' role, or back to nobody; or take-over by the one who
    /// holds that role while the named leader is nobody or has left; or the named leader stepping down.
    Refusal Leader(const Json& after)
    {
        if (!after.IsNull() && !after.AsText())
            return No("the leader is a player's id");
        const std::string_view to = TextOf(after);
        if (Admin() && (to.empty() || to == player || team.HoldsAdminRole(to)))
            return {};
        // The one named as leader steps down, also at the end of leaving.
        if (team.NamedLeader() == player && to.empty() && after.AsText())
            return {};
        return No("only the admin hands the team over to a member who holds the admins' role, and one who holds it "
                  "takes the lead only while nobody leads");
    }

    Refusal OnlineAdmin(const Json& before, const Json& after)
    {
        const std::string_view to = TextOf(after);
        if (!Member() && TextOf(before) != player)
            return No("only members act for the team");
        if (!after.IsNull() && !after.AsText())
            return No("the online admin is a player's id");
        if (!to.empty() && !MemberAfter(to))
            return No("only a member acts for the team");
        return {};
    }

    /// The old presence lists are written whole from each device's copy, so a member may write them as they stand;
    /// anyone else may only take themselves out.
    Refusal OldPresence(const std::string& key, const Json& before, const Json& after)
    {
        if (Member())
            return {};
        std::vector<std::string> was = TextsOf(before);
        const std::vector<std::string> now = TextsOf(after);
        std::erase(was, std::string(player));
        if (was != now)
            return No(fmt::format("only members change {}", key));
        return {};
    }

    /// Whether x may be taken out of the team's entries: by themselves (also at the end of their own removal), by the
    /// admin, or by any member once x no longer belongs to the team.
    bool MayRemoveMember(std::string_view x) { return x == player || Admin() || (Member() && !MemberAfter(x)); }
    /// Another's member entry goes only once the backend group has let its member go, so that the copy agrees with
    /// it; one's own goes first when leaving for another team, as the game does.
    bool MayRemoveMemberEntry(std::string_view x) { return x == player || (!MemberAfter(x) && MayRemoveMember(x)); }

    /// Joining: a backend member enters with the server's time; the admin enters an accepted backend member; and a
    /// member carries the old member list into the map, each at their position in it.
    bool Joins(const std::string& x, const Json& value)
    {
        if (Holds(team.Record()["memberIds_v2"], x))
            return false;
        if (!MemberAfter(x))
            return false;
        if (RecentJoinTime(value) && (x == player || Admin()))
            return true;
        return Member() && Converting() && value == PlaceInOldList(x);
    }

    /// A member's 1-based place in the old member list, or null.
    Json PlaceInOldList(std::string_view x) const
    {
        const std::vector<std::string> listed = TextsOf(team.Record()["memberIds"]);
        const auto at = std::ranges::find(listed, x);
        return at == listed.end() ? Json() : Json(std::int64_t(at - listed.begin()) + 1);
    }

    /// Whether the old lists are being carried into the maps: the member map holds nothing yet but entries carried
    /// over, each at its place in the old list.
    bool Converting() const
    {
        const auto entries = ChildrenOf(team.Record()["memberIds_v2"]);
        return std::ranges::all_of(entries,
                                   [&](const auto& entry) { return entry.second == PlaceInOldList(entry.first); });
    }

    /// Whether x's request to join may be withdrawn by the writer.
    bool MayRemoveRequest(std::string_view x)
    {
        if (x == player || Admin() || (Member() && MemberAfter(x)))
            return true;
        // The admin of another team that has just accepted x takes x's requests out of the teams x asked to join.
        const std::string elsewhere = TeamOf(ask, player);
        if (elsewhere.empty() || elsewhere == team.Id())
            return false;
        Team accepting(ask, elsewhere);
        return accepting.IsAdmin(player) && accepting.IsMember(x);
    }

    Refusal Requests(const std::string& key, const Json& before, const Json& after)
    {
        return Entries(key, before, after, [&](const std::string& x, const Json& value) {
            if (value != Json(1))
                return false;
            // Asking is the backend group's first: an open application there.
            if (x == player && !Member())
                return ask.ApplicationMade(team.Id(), player).has_value();
            // The old request list carried into the map.
            const std::vector<std::string> listed = TextsOf(team.Record()["requestMemberIds"]);
            return Member() && Converting() && std::ranges::find(listed, x) != listed.end();
        });
    }

    /// Each entry of the map that the write adds, changes or removes; an entry is set when `set` allows it and
    /// removed when the writer may take its owner out.
    Refusal Entries(const std::string& key, const Json& before, const Json& after,
                    const std::function<bool(const std::string&, const Json&)>& set)
    {
        for (const std::string& x : KeysOf(before, after)) {
            const Json& was = before[x];
            const Json& now = after[x];
            if (Same(was, now))
                continue;
            const bool removal = now.IsNull();
            const bool allowed = !removal                       ? set(x, now)
                                 : key == "requestMemberIds_v2" ? MayRemoveRequest(x)
                                 : key == "memberIds_v2"        ? MayRemoveMemberEntry(x)
                                                                : MayRemoveMember(x);
            if (!allowed)
                return No(fmt::format("{} of {}", key, x));
        }
        return {};
    }

    /// What a list adds and takes away, each entry once.
    static std::pair<std::vector<std::string>, std::vector<std::string>> Changes(const Json& before, const Json& after)
    {
        const std::vector<std::string> was = TextsOf(before);
        const std::vector<std::string> now = TextsOf(after);
        std::vector<std::string> added;
        std::vector<std::string> removed;
        for (const std::string& x : now)
            if (std::ranges::find(was, x) == was.end() && std::ranges::find(added, x) == added.end())
                added.push_back(x);
        for (const std::string& x : was)
            if (std::ranges::find(now, x) == now.end() && std::ranges::find(removed, x) == removed.end())
                removed.push_back(x);
        return {added, removed};
    }

    Refusal OldMembers(const Json& before, const Json& after)
    {
        const auto [added, removed] = Changes(before, after);
        for (const std::string& x : added)
            if (x.empty() || !team.IsMember(x) || (x != player && !Admin()))
                return No(fmt::format("memberIds gains {}", x));
        for (const std::string& x : removed)
            if (!x.empty() && !MayRemoveMember(x))
                return No(fmt::format("memberIds loses {}", x));
        return {};
    }

    Refusal OldRequests(const Json& before, const Json& after)
    {
        const auto [added, removed] = Changes(before, after);
        for (const std::string& x : added)
            if (x != player || Member() || !ask.ApplicationMade(team.Id(), player))
                return No(fmt::format("requestMemberIds gains {}", x));
        for (const std::string& x : removed)
            if (!x.empty() && !MayRemoveRequest(x))
                return No(fmt::format("requestMemberIds loses {}", x));
        return {};
    }

    /// A tournament record is made once, whole, by a member; then members write its properties and their own
    /// entries, and take out the entries of those who left.
    Refusal Tournaments(const Json& before, const Json& after)
    {
        for (const std::string& event : KeysOf(before, after)) {
            const Json& was = before[event];
            const Json& now = after[event];
            if (Same(was, now))
                continue;
            if (!Member()) {
                // The end of one's own removal: one's own entries go.
                Json without = was;
                without = WithValueAt(std::move(without), *Path::Parse("UserData/" + std::string(player)), Json());
                if (!Same(without, now))
                    return No("only members write the team's tournaments");
                continue;
            }
            if (was.IsNull()) {
                if (now["HasStartedEvent"] != Json(true) || TextOf(now["EventStartDate"]).empty())
                    return No("a team's tournament is made whole, at its set-up");
                // A smaller team would take a place in other teams' brackets that the tournament gives it none.
                if (ask.GroupMemberCount(team.Id()) < wire::TeamTournamentMinMembers)
                    return No(fmt::format("a team takes part in a team tournament with {} members at least",
                                          wire::TeamTournamentMinMembers));
                for (const auto& [x, entry] : ChildrenOf(now["UserData"]))
                    if (!TournamentEntry(x, Json(), entry))
                        return No(fmt::format("the tournament entry of {} holds what no play gave", x));
                continue;
            }
            if (now.IsNull())
                return No("a team's tournament stays until the team goes");
            for (const std::string& property : KeysOf(was, now)) {
                if (Same(was[property], now[property]))
                    continue;
                if (std::ranges::find(SetUpOnce, property) != SetUpOnce.end())
                    return No(fmt::format("a tournament's {} is fixed at its set-up", property));
                if (property != "UserData")
                    continue;
                const Json& entries = was[property];
                const Json& changed = now[property];
                for (const std::string& x : KeysOf(entries, changed)) {
                    if (Same(entries[x], changed[x]))
                        continue;
                    const bool own = x == player;
                    const bool stale = changed[x].IsNull() && MayRemoveMember(x);
                    if (!own && !stale)
                        return No(fmt::format("the tournament entry of {}", x));
                    if (!TournamentEntry(x, entries[x], changed[x]))
                        return No(fmt::format("the tournament entry of {} rises by more than a won level gives", x));
                }
            }
        }
        return {};
    }
};

} // namespace

Refusal MayWriteGroup(Ask& ask, std::string_view player, const RecordWrite& write)
{
    return GroupRule(ask, player, write).Check();
}

} // namespace quorvel::server::realtime::rules
