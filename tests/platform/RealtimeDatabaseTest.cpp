/*
 * Checks the base RealtimeDatabase, which stores nothing: reads give null, writes fail, and
 * answers wait for the next Step. The callbacks add to one list, so it shows the outcomes and
 * their order together. The second test covers Listening, a movable handle that runs its detach
 * function when it is reset or assigned over, and not again afterwards.
 */
#include "platform/RealtimeDatabase.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

class RealtimeDatabaseTest : public EngineTest {
protected:
    RealtimeDatabase database;
    Lifetime owner;
};

TEST_F(RealtimeDatabaseTest, TheDefaultFindsNothingFailsEveryWriteAndAnswersInALaterFrame)
{
    std::vector<std::string> heard;
    database.ReadOnce(owner, "users/u1", [&](const Result<Json>& node) { heard.push_back("read " + node->Dump()); });
    database.Set(owner, "users/u1", Json(1),
                 [&](const Status& written) { heard.push_back(written ? "set" : "no set"); });
    database.Update(owner, "users/u1", {{"a", Json(1)}},
                    [&](const Status& written) { heard.push_back(written ? "update" : "no update"); });
    database.Push(owner, "messages/G", Json("hi"),
                  [&](const Result<std::string>& key) { heard.push_back(key ? "pushed" : "no push"); });
    database.RunTransaction(
        owner, "groups/G/n", [](const Json&) { return std::optional<Json>(Json(2)); },
        [&](const Status& written) { heard.push_back(written ? "changed" : "no change"); });
    // Kept in a variable until after Step, because dropping the handle would detach the listener
    // before it hears its first value.
    const RealtimeDatabase::Listening listening =
        database.Listen(owner, "groups", RealtimeDatabase::Query{.LimitToFirst = 50},
                        {.onValue = [&](const Json& node) { heard.push_back("value " + node.Dump()); },
                         .onChildAdded = [&](const std::string&, const Json&) { heard.push_back("child"); }});
    EXPECT_TRUE(heard.empty());
    Step();
    // Answers come in the order of the calls. The null node has no children, so "child" is
    // missing.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"read null", "no set", "no update", "no push", "no change", "value null"}));
}

TEST_F(RealtimeDatabaseTest, AListeningDetachesOnceWhenResetMovedOverOrGone)
{
    // The first function adds 1 and the second 10, so the sum tells which ran and how often.
    int detached = 0;
    {
        RealtimeDatabase::Listening first([&] { ++detached; });
        RealtimeDatabase::Listening second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
        second = RealtimeDatabase::Listening([&] { detached += 10; });
        EXPECT_EQ(detached, 1);
        second.Reset();
        second.Reset();
        EXPECT_EQ(detached, 11);
    }
    EXPECT_EQ(detached, 11);
}

} // namespace
} // namespace quorvel
