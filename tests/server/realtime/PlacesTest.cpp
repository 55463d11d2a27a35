/*
 * Checks two lookups over realtime paths: which record a path falls in, and which combinations of
 * parent and query are served. Both tests call the functions directly on parsed paths, without a
 * server or a database, and compare the answers with literal tables.
 */
#include "server/realtime/Places.h"

#include "server/realtime/TreeText.h"

#include <gtest/gtest.h>

namespace quorvel::server::realtime {
namespace {

TEST(PlacesTest, EachPathBelongsToTheRecordAtItsPlacesDepth)
{
    // An empty expected record stands for a path that is too short for its place, starts with an
    // unknown name or is empty. "users/u1/inboxMessages/3" is cut to two segments, while
    // "messages/1F3A" lacks the third that a message needs.
    const struct {
        std::string_view path;
        std::optional<std::string_view> record;
    } cases[] = {
        {"users/u1", "users/u1"},
        {"users/u1/inboxMessages/3", "users/u1"},
        {"groups/1F3A/tournamentData/tt1/leaderboard/u2", "groups/1F3A"},
        {"messages/1F3A/-Nx1/text", "messages/1F3A/-Nx1"},
        {"servertime", "servertime"},
        {"teamTournamentLeaderboard/tt1/1F3A", "teamTournamentLeaderboard/tt1/1F3A"},
        {"dict/cat", "dict/cat"},
        {"messages/1F3A", std::nullopt},
        {"groups", std::nullopt},
        {"elsewhere/x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, record] : cases) {
        const std::optional<Record> found = RecordOf(At(path));
        // Presence is compared first and fatally, so the record expected below is read only when
        // both sides hold one.
        ASSERT_EQ(found.has_value(), record.has_value()) << path;
        if (found)
            EXPECT_EQ(found->path.Text(), *record) << path;
    }
    EXPECT_FALSE(RecordOf(At("dict/cat"))->place.writable);
    EXPECT_TRUE(RecordOf(At("groups/1F3A"))->place.writable);

    // A path is above records when its place is known but the path is too short. An unknown first
    // name is not.
    EXPECT_TRUE(IsAboveRecords(At("messages/1F3A")));
    EXPECT_TRUE(IsAboveRecords(At("groups")));
    EXPECT_FALSE(IsAboveRecords(At("groups/1F3A/groupName")));
    EXPECT_FALSE(IsAboveRecords(At("elsewhere")));
}

TEST(PlacesTest, OnlyTheDeclaredQueriesAreServed)
{
    const auto declared = Declared(At("messages/1F3A"), {.LimitToLast = 500});
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->index, Index::Key);
    EXPECT_EQ(declared->limit, 500);

    const auto search = Declared(
        At("groups"), {.OrderBy = "groupName", .StartAt = Json("ABC"), .EndAt = Json("abc\uF8FF"), .LimitToFirst = 50});
    ASSERT_TRUE(search);
    EXPECT_EQ(search->index, Index::Child);
    EXPECT_EQ(search->child, "groupName");
    EXPECT_TRUE(Declared(At("groups"), {.OrderBy = "groupId", .StartAt = Json("7"), .LimitToFirst = 50}));
    EXPECT_TRUE(Declared(At("teamTournamentLeaderboard/tt1"), {.OrderBy = "$value", .LimitToFirst = 500}));

    // The limits are probed just past their edge: 501 where 500 passes, 51 where 50 passes. Other
    // entries take the wrong end or an undeclared child.
    for (const auto& [parent, query] : std::initializer_list<std::pair<std::string_view, RealtimeQuery>>{
             {"messages/1F3A", {.LimitToLast = 501}},
             {"messages/1F3A", {.LimitToFirst = 10}},
             {"messages/1F3A", {}},
             {"groups", {.OrderBy = "groupDescription", .LimitToFirst = 50}},
             {"groups", {.OrderBy = "groupId", .LimitToFirst = 51}},
             {"users", {.LimitToFirst = 50}},
             {"teamTournamentLeaderboard/tt1", {.OrderBy = "$value", .LimitToLast = 5}},
         })
        EXPECT_FALSE(Declared(At(parent), query)) << parent << " by " << query.OrderBy;
}

} // namespace
} // namespace quorvel::server::realtime
