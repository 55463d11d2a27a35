#include "server/realtime/rules/Rule.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>

// groups/<gid>: a team's record. It is made whole by its creator, who leads it; after that each property has its own
// rule, and a write must satisfy the rule of every property and entry it changes. "Member" means in the backend group
// or among the record's member entries; the admin is the member that the record names as leader.

namespace quorvel::server::realtime::rules {

namespace {

constexpr std::array AdminEdits{"groupName", "groupDescription", "groupType", "requiredBrilliance", "teamBadge"};
/// What a team's tournament record is made with, and keeps: the draw of its bracket and the event it is for.
constexpr std::array SetUpOnce{"HasStartedEvent", "EventStartDate", "groupIds"};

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
        if (const std::string* name = after["groupName"].AsText();
            name && !Same(before["groupName"], after["groupName"]) &&
            (name->empty() || wire::ShownName(*name, wire::MaxLengthTeamName) != *name))
            return No("a team's name has 1 to 15 characters, none of them control or format characters");
        if (before.IsNull())
            return Create();
        if (after.IsNull()) {
            if (!team.IsAdmin(player))
                return Refused(write.record, "only the team's admin deletes it");
            return {};
        }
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
    /// Whether x belongs to the team once the write is made.
    bool MemberAfter(std::string_view x) { return team.IsMember(x, write.after); }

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
        if (TextOf(after["groupAdminId"]) != player || !team.InBackend(player))
            return No("a team's record is made by its creator, who leads its backend group");
        for (std::string_view map : {"memberIds_v2", "leaderboard", "onlineMemberIds_v3"})
            for (const auto& [key, value] : ChildrenOf(after[map]))
                if (key != player)
                    return No(fmt::format("a new team holds only its creator in {}", map));
        for (std::string_view map : {"requestMemberIds_v2", "tournamentData"})
            if (!ChildrenOf(after[map]).empty())
                return No(fmt::format("a new team has no {}", map));
        return {};
    }

    Refusal Property(const std::string& key, const Json& before, const Json& after)
    {
        if (std::ranges::find(AdminEdits, key) != AdminEdits.end())
            return Admin() ? Refusal() : No(fmt::format("only the team's admin edits {}", key));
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
        if (key == "memberIds_v2")
            return Entries(key, before, after,
                           [&](const std::string& x, const Json& value) { return Joins(x, value); });
        if (key == "requestMemberIds_v2")
            return Requests(key, before, after);
        if (key == "memberIds")
            return OldMembers(before, after);
        if (key == "requestMemberIds")
            return OldRequests(before, after);
        if (key == "leaderboard")
            return Entries(key, before, after, [&](const std::string& x, const Json& value) {
                const Json& userId = value["userId"];
                return (userId.IsNull() || TextOf(userId) == x) &&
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

    /// Hand-over by the admin to a member, or back to nobody; or take-over by a backend member while nobody leads.
    Refusal Leader(const Json& after)
    {
        if (!after.IsNull() && !after.AsText())
            return No("the leader is a player's id");
        const std::string_view to = TextOf(after);
        if (Admin() && (to.empty() || (to != player && MemberAfter(to))))
            return {};
        const std::string_view leader = TextOf(team.Record()["groupAdminId"]);
        if (leader.empty() && to == player && team.InBackend(player))
            return {};
        // The one named as leader steps down, also at the end of leaving.
        if (leader == player && to.empty() && after.AsText())
            return {};
        return No("only the admin hands the team over to a member, and a member takes it only while nobody leads");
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

    /// Joining: a backend member enters with the server's time; the admin enters an accepted backend member; and a
    /// member carries the old member list into the map, each at their position in it.
    bool Joins(const std::string& x, const Json& value)
    {
        if (Holds(team.Record()["memberIds_v2"], x))
            return false;
        if (RecentJoinTime(value) && team.InBackend(x) && (x == player || Admin()))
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
        return accepting.IsAdmin(player) && accepting.InBackend(x);
    }

    Refusal Requests(const std::string& key, const Json& before, const Json& after)
    {
        return Entries(key, before, after, [&](const std::string& x, const Json& value) {
            if (value != Json(1))
                return false;
            if (x == player && !Member())
                return true;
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
            const bool allowed =
                removal ? (key == "requestMemberIds_v2" ? MayRemoveRequest(x) : MayRemoveMember(x)) : set(x, now);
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
            if (x.empty() || !team.InBackend(x) || (x != player && !Admin()))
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
            if (x != player || Member())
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
