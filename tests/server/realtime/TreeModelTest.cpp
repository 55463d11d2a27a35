#include "server/ServerFixture.h"
#include "server/db/Groups.h"
#include "server/realtime/Store.h"
#include "server/realtime/TreeText.h"
#include "wire/Realtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// Random writes to the tree beside a plain model of it, a JSON value changed by the same steps: after each, every
// read, every declared query and every listener's view must show what the model shows, and the child events that
// each listener heard must add up to the model's window. Some steps are a player's own pushes and compare-and-sets,
// made through the server's operations as the game makes them.

namespace quorvel::server {
namespace {

using wire::realtime::Path;
using wire::realtime::RealtimeQuery;
using wire::realtime::View;

/// The children of maps in key order, at every depth: the order of records above a record is the store's own.
Json Sorted(const Json& value)
{
    if (const Json::Object* members = value.AsObject()) {
        Json::Object sorted;
        for (const auto& [key, child] : *members)
            sorted.emplace_back(key, Sorted(child));
        std::ranges::sort(sorted, {}, &std::pair<std::string, Json>::first);
        return Json(std::move(sorted));
    }
    return value;
}

Json AsMap(const wire::realtime::Children& children)
{
    return children.empty() ? Json{} : Json(Json::Object(children.begin(), children.end()));
}

std::string Dumped(const std::map<std::string, Json>& children)
{
    return Json(Json::Object(children.begin(), children.end())).Dump();
}

class TreeModelTest : public ServerTest {
protected:
    std::mt19937 random{GetParam() == db::Kind::Sqlite ? 11u : 12u};

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    Json RandomValue(int depth = 0)
    {
        switch (Pick(depth > 1 ? 6 : 8)) {
        case 0: return Json{};
        case 1:
            // Small numbers, or ones beyond a double's exact range, which must come back exact.
            return Pick(4) ? Json(Pick(5) - 2) : Json(std::int64_t{9'007'199'254'740'993} * (Pick(2) ? 1 : -1));
        case 2: return Json(std::string(1, char('a' + Pick(4))) + (Pick(2) ? "Z" : "é"));
        case 3: return Json("");
        case 4: return Json(Pick(2) == 0);
        case 5: return wire::realtime::ServerTimestamp();
        case 6: {
            Json::Object members;
            for (int i = Pick(3); i >= 0; --i)
                members.emplace_back(std::string(1, char('p' + Pick(4))), RandomValue(depth + 1));
            // A key once only.
            Json::Object unique;
            for (auto& [key, value] : members)
                if (std::ranges::find(unique, key, &std::pair<std::string, Json>::first) == unique.end())
                    unique.emplace_back(key, std::move(value));
            return Json(std::move(unique));
        }
        default: return Json(Json::Array{Json(Pick(3)), Json("x")});
        }
    }

    /// A node somewhere in the tree's places, at, above or below a record.
    std::string RandomPath()
    {
        const std::string team = "g" + std::to_string(Pick(6));
        switch (Pick(9)) {
        case 0: return "users/u" + std::to_string(Pick(3));
        case 1: return "users/u" + std::to_string(Pick(3)) + "/" + std::string(1, char('p' + Pick(3)));
        case 2: return "groups/" + team;
        case 3: return "groups/" + team + "/groupName";
        case 4: return "groups/" + team + "/groupId";
        case 5: return "teamTournamentLeaderboard/e/" + team;
        case 6: return Pick(4) == 0 ? "messages/m" : "messages/m/k" + std::to_string(Pick(6));
        case 7: return "groups/" + team + "/memberIds_v2/u" + std::to_string(Pick(3));
        default: return Pick(8) == 0 ? "groups" : "teamTournamentLeaderboard/e";
        }
    }

    /// Writes through the tree, waits for the feed to pass it, and makes the same change to the model.
    void Write(const std::vector<std::pair<Path, Json>>& sets)
    {
        db::Database& database = *server->GetContext().database;
        std::int64_t last = 0;
        std::string refused;
        const Status written = database.Write(
            [&](db::Transaction& transaction) -> Status {
                Status put = WriteRecords(transaction, database.GetKind(), sets, clock->Now());
                if (!put)
                    refused = put.Message();
                return put;
            },
            &last);
        if (!refused.empty())
            return; // A value that no place holds (a text set on "groups"): refused, and the model stays.
        ASSERT_TRUE(written) << written.Message();
        for (const auto& [path, value] : sets)
            model = wire::realtime::WithValueAt(std::move(model), path,
                                                wire::realtime::WithServerValues(value, clock->Now()));
        if (last > 0)
            ASSERT_TRUE(server->GetContext().feed->CatchUp(last));
    }

    Json ReadTree(const Path& path, const std::optional<RealtimeQuery>& query)
    {
        db::Database& database = *server->GetContext().database;
        Json node;
        const Status read = database.Read([&](db::Transaction& transaction) -> Status {
            realtime::Store store(transaction, database.GetKind());
            Outcome<Json> found = store.Read(path, query);
            if (!found)
                return Error{found.Fault().Message};
            node = *std::move(found);
            return {};
        });
        EXPECT_TRUE(read) << path.Text() << ": " << read.Message();
        return node;
    }

    Json Expected(const Path& path, const std::optional<RealtimeQuery>& query) const
    {
        const Json node = wire::realtime::ValueAt(model, path);
        return query ? AsMap(wire::realtime::Window(node, *query)) : node;
    }

    Json model;
};

struct Watched {
    std::uint64_t id;
    std::string path;
    std::optional<RealtimeQuery> query;
};

TEST_P(TreeModelTest, RandomWritesReadAndAreHeardAsTheModelSays)
{
    auto client = Connect();
    const std::string player = client->LoginWithDevice();
    ASSERT_FALSE(player.empty());
    // The player's own record, which its pushes and compare-and-sets change.
    const std::string own = "users/" + player;
    const std::vector<Watched> watched{
        {1, "groups", RealtimeQuery{.OrderBy = "groupId", .StartAt = Json("aZ"), .LimitToFirst = 3}},
        {2, "groups",
         RealtimeQuery{
             .OrderBy = "groupName", .StartAt = Json("A"), .EndAt = Json("c\xEF\xA3\xBF"), .LimitToFirst = 4}},
        {3, "groups", RealtimeQuery{.OrderBy = "$key", .LimitToFirst = 2}},
        {4, "messages/m", RealtimeQuery{.OrderBy = "$key", .LimitToLast = 3}},
        {5, "teamTournamentLeaderboard/e", RealtimeQuery{.OrderBy = "$value", .LimitToFirst = 3}},
        {6, "users/u1", std::nullopt},
        {7, "groups/g2", std::nullopt},
        {8, "groups/g3/memberIds_v2", std::nullopt},
        {9, own, std::nullopt},
        {10, own + "/list", std::nullopt},
    };
    // Only a team's members hear its chat: the player is in the backend group, which the tree's random writes leave
    // alone, so that the listeners of the chat never lose the right to it.
    ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
        if (const Result<bool> made = db::InsertGroup(transaction, {.id = "m", .name = "m", .creator = player}); !made)
            return Error{made.Message()};
        return db::PutMember(transaction, "m", {.player = player, .role = "members"});
    }));
    std::map<std::uint64_t, View> views;
    // What each listener's child events add up to: added once, changed and removed only while there.
    std::map<std::uint64_t, std::map<std::string, Json>> heard;
    for (const Watched& watch : watched) {
        ASSERT_TRUE(
            client->Call(wire::RealtimeListen{.ListenerId = watch.id, .Path = watch.path, .Query = watch.query}));
        views.emplace(watch.id, View(watch.query));
    }
    const auto hearAll = [&](std::string_view after) {
        // Each view settles on the model's window; none ever hears an error.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        const auto settled = [&] {
            return std::ranges::all_of(watched, [&](const Watched& watch) {
                return views.at(watch.id).Value() == Expected(At(watch.path), watch.query);
            });
        };
        while (!settled() && std::chrono::steady_clock::now() < until) {
            const std::optional<wire::Event> event = client->NextEvent(std::chrono::milliseconds(200));
            if (!event)
                continue;
            const Result<wire::RealtimeViewChange> change = FromJsonValue<wire::RealtimeViewChange>(event->Body);
            ASSERT_TRUE(change);
            ASSERT_EQ(change->Error, "");
            std::map<std::string, Json>& children = heard[change->ListenerId];
            std::vector<std::string> added;
            for (const wire::realtime::ChildEvent& child : views.at(change->ListenerId).Apply(*change)) {
                const bool there = children.contains(child.key);
                switch (child.kind) {
                case wire::realtime::ChildEvent::Kind::Added:
                    ASSERT_FALSE(there) << child.key << " added twice to " << change->ListenerId;
                    children[child.key] = child.value;
                    added.push_back(child.key);
                    break;
                case wire::realtime::ChildEvent::Kind::Changed:
                    ASSERT_TRUE(there) << child.key << " changed in " << change->ListenerId << " before it came";
                    ASSERT_FALSE(children[child.key] == child.value) << child.key << " changed to what it was";
                    children[child.key] = child.value;
                    break;
                case wire::realtime::ChildEvent::Kind::Removed:
                    ASSERT_TRUE(there) << child.key << " removed from " << change->ListenerId << " before it came";
                    children.erase(child.key);
                    break;
                }
            }
            if (change->Whole && heard[change->ListenerId].size() == added.size()) {
                // On attaching, the children already there come in the window's order.
                std::vector<std::string> order;
                for (const auto& [key, child] : views.at(change->ListenerId).Entries())
                    order.push_back(key);
                ASSERT_EQ(added, order) << "listener " << change->ListenerId;
            }
        }
        for (const Watched& watch : watched) {
            const Json expected = Expected(At(watch.path), watch.query);
            ASSERT_EQ(views.at(watch.id).Value().Dump(), expected.Dump())
                << "listener " << watch.id << " after " << after;
            std::map<std::string, Json> children;
            for (auto& [key, child] : wire::realtime::ChildrenOf(expected))
                children.emplace(key, std::move(child));
            ASSERT_EQ(Dumped(heard[watch.id]), Dumped(children))
                << "the child events of listener " << watch.id << " after " << after;
        }
    };
    hearAll("attaching");

    int pushes = 0;
    std::string lastPushed;
    // The player's own steps, through the server's operations: a push under the record, or a compare-and-set of a
    // node in it, expecting the model's value or some other one.
    const auto ownStep = [&](std::string& described) {
        if (Pick(3) == 0) {
            const Json value = RandomValue(1);
            const Reply<wire::RealtimePushed> pushed =
                client->Call(wire::RealtimePush{.Path = own + "/list", .Value = value});
            ASSERT_TRUE(pushed) << pushed.fault->Message;
            ASSERT_LT(lastPushed, pushed->Key) << "a later push sorts first";
            lastPushed = pushed->Key;
            model = wire::realtime::WithValueAt(std::move(model), At(own + "/list/" + pushed->Key),
                                                wire::realtime::WithServerValues(value, clock->Now()));
            described = "a push of " + value.Dump();
            return;
        }
        const std::string path = own + (Pick(3) == 0 ? "" : Pick(2) ? "/p" : "/q/r");
        const Json current = wire::realtime::ValueAt(model, At(path));
        const Json expected = Pick(2) ? current : RandomValue(1);
        const Json value = RandomValue(1);
        const Reply<wire::RealtimeCompared> tried =
            client->Call(wire::RealtimeCompareAndSet{.Path = path, .Expected = expected, .Value = value});
        ASSERT_TRUE(tried) << path << ": " << tried.fault->Message;
        const bool holds = wire::realtime::Normalized(expected) == current;
        described = "a compare-and-set of " + path + " from " + expected.Dump() + " to " + value.Dump();
        ASSERT_EQ(tried->Committed, holds) << described;
        if (holds)
            model = wire::realtime::WithValueAt(std::move(model), At(path),
                                                wire::realtime::WithServerValues(value, clock->Now()));
        ASSERT_EQ(tried->Current.Dump(), wire::realtime::ValueAt(model, At(path)).Dump()) << described;
    };
    for (int step = 0; step < 400; ++step) {
        clock->Set(clock->Now() + Pick(3) * 1000);
        std::vector<std::pair<Path, Json>> sets;
        std::string described;
        switch (Pick(6)) {
        case 5: ASSERT_NO_FATAL_FAILURE(ownStep(described)); break;
        case 0: {
            // An update: several children of one node at once.
            const std::string base =
                Pick(2) ? "groups/g" + std::to_string(Pick(6)) : "users/u" + std::to_string(Pick(3));
            for (const char* child : {"groupName", "groupId", "p"})
                if (Pick(2))
                    sets.emplace_back(At(base + "/" + child), RandomValue(1));
            described = "update of " + base;
            break;
        }
        case 1: {
            sets.emplace_back(At("messages/m/k" + std::to_string(10 + pushes++)),
                              Json(Json::Object{{"text", RandomValue(1)}, {"t", wire::realtime::ServerTimestamp()}}));
            described = "a message";
            break;
        }
        case 2: {
            const std::string path = RandomPath();
            sets.emplace_back(At(path), Json{});
            described = "removal of " + path;
            break;
        }
        default: {
            const std::string path = RandomPath();
            sets.emplace_back(At(path), RandomValue());
            described = "set of " + path + " to " + sets.back().second.Dump();
            break;
        }
        }
        if (!sets.empty())
            ASSERT_NO_FATAL_FAILURE(Write(sets)) << described;

        for (const std::string& above : {std::string("users"), std::string("groups"), std::string("messages"),
                                         std::string("teamTournamentLeaderboard"), std::string("users/u0"),
                                         std::string("groups/g1/groupName"), own})
            ASSERT_EQ(Sorted(ReadTree(At(above), std::nullopt)).Dump(),
                      Sorted(Expected(At(above), std::nullopt)).Dump())
                << above << " after " << described;
        for (const Watched& watch : watched)
            ASSERT_EQ(ReadTree(At(watch.path), watch.query).Dump(), Expected(At(watch.path), watch.query).Dump())
                << watch.path << " (" << watch.id << ") after " << described;
        ASSERT_NO_FATAL_FAILURE(hearAll(described));
    }
    hearAll("the last step");
}

QUORVEL_ON_BOTH_KINDS(TreeModelTest);

} // namespace
} // namespace quorvel::server
