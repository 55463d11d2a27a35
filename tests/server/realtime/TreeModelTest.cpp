#include "server/ServerFixture.h"
#include "server/db/Groups.h"
#include "server/realtime/Store.h"
#include "wire/Realtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

// Random writes to the tree beside a plain model of it, a JSON value changed by the same steps: after each, every
// read, every declared query and every listener's view must show what the model shows.

namespace quorvel::server {
namespace {

using wire::realtime::Path;
using wire::realtime::RealtimeQuery;
using wire::realtime::View;

Path At(std::string_view text)
{
    return *Path::Parse(text);
}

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

class TreeModelTest : public ServerTest {
protected:
    std::mt19937 random{GetParam() == db::Kind::Sqlite ? 11u : 12u};

    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    Json RandomValue(int depth = 0)
    {
        switch (Pick(depth > 1 ? 6 : 8)) {
        case 0: return Json{};
        case 1: return Json(Pick(5) - 2);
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
                realtime::Store store(transaction, database.GetKind());
                Outcome<std::vector<realtime::RecordChange>> changes = store.Write(sets, {}, clock->Now());
                if (!changes) {
                    refused = changes.Fault().Message;
                    return Error{refused};
                }
                for (const realtime::RecordChange& change : *changes)
                    transaction.Append({.kind = std::string(realtime::ChangeKind),
                                        .subject = realtime::SubjectOf(*change.record.Parent()),
                                        .body = realtime::BodyOf(change),
                                        .at = clock->Now()});
                return {};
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
    };
    auto client = Connect();
    const std::string player = client->LoginWithDevice();
    ASSERT_FALSE(player.empty());
    // Only a team's members hear its chat: the player is in the backend group, which the tree's random writes leave
    // alone, so that the listeners of the chat never lose the right to it.
    ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
        if (const Result<bool> made = db::InsertGroup(transaction, {.id = "m", .name = "m", .creator = player}); !made)
            return Error{made.Message()};
        return db::PutMember(transaction, "m", {.player = player, .role = "members"});
    }));
    std::map<std::uint64_t, View> views;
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
            views.at(change->ListenerId).Apply(*change);
        }
        for (const Watched& watch : watched)
            ASSERT_EQ(views.at(watch.id).Value().Dump(), Expected(At(watch.path), watch.query).Dump())
                << "listener " << watch.id << " after " << after;
    };
    hearAll("attaching");

    int pushes = 0;
    for (int step = 0; step < 400; ++step) {
        clock->Set(clock->Now() + Pick(3) * 1000);
        std::vector<std::pair<Path, Json>> sets;
        std::string described;
        switch (Pick(5)) {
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
        if (sets.empty())
            continue;
        ASSERT_NO_FATAL_FAILURE(Write(sets)) << described;

        for (const std::string_view above :
             {"users", "groups", "messages", "teamTournamentLeaderboard", "users/u0", "groups/g1/groupName"})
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
