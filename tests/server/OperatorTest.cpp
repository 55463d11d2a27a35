#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/admin/Admin.h"
#include "server/db/Sql.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"
#include "wire/Realtime.h"
#include "wire/Services.h"

#include <chrono>
#include <sstream>
#include <thread>

namespace quorvel::server {
namespace {

using OperatorTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(OperatorTest);

/// Each table of the world, but the change table, with a row whose text holds `text`.
std::vector<std::string> TablesNaming(db::Database& database, const std::string& text)
{
    std::vector<std::string> naming;
    EXPECT_TRUE(database.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::Rows> tables =
            database.GetKind() == db::Kind::Sqlite
                ? transaction.Run("SELECT name FROM sqlite_master WHERE type = 'table'")
                : transaction.Run("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                  "current_schema()");
        if (!tables)
            return Error{tables.Message()};
        for (const db::Row& table : *tables) {
            // The feed's own log of what changed, which it forgets in its time.
            if (table.Text(0) == "changes")
                continue;
            const Result<db::Rows> rows = transaction.Run("SELECT * FROM " + table.Text(0));
            if (!rows)
                return Error{rows.Message()};
            for (const db::Row& row : *rows)
                for (std::size_t column = 0; column < row.columns.size(); ++column)
                    if (!row.IsNull(column) && row.Text(column).find(text) != std::string::npos) {
                        naming.push_back(table.Text(0));
                        column = row.columns.size();
                    }
        }
        return {};
    }));
    return naming;
}

TEST_P(OperatorTest, APlayerDeletedOnRequestLeavesNoRowThatNamesThemEndsTheirSessionsAndTheirListenersHearIt)
{
    db::Database& database = *server->GetContext().database;
    const auto ada = Connect();
    const auto bob = Connect();
    const std::string adaId = ada->LoginWithDevice();
    bob->LoginWithDevice();
    // What a player who has played a while leaves behind: data, an inbox they have read, a record of the tree that
    // another player listens to.
    ASSERT_TRUE(admin::GrantInbox(database, 1'799'000'000'000, adaId, {{"Coin", 5}}, "Welcome"));
    ASSERT_TRUE(ada->Call(wire::GetUserData{.Keys = {"InboxRewardsData"}}));
    ASSERT_TRUE(ada->Call(wire::UpdateUserData{.Data = {{"GameClassic", "{}"}}}));
    const std::string record = "users/" + adaId;
    ASSERT_TRUE(ada->Call(wire::RealtimeSet{.Path = record, .Value = *Json::Parse(R"({"name":"Ada"})")}));
    ASSERT_TRUE(bob->Call(wire::RealtimeListen{.ListenerId = 1, .Path = record}));
    ASSERT_TRUE(bob->NextEvent()) << "the listener's first view";
    // Feedback, kept by the address it was sent from.
    ASSERT_TRUE(ada->Call(wire::FeedbackRequest{.email = "ada@example.invalid", .feedback = "Hard", .rating = 4}));
    ASSERT_TRUE(bob->Call(wire::FeedbackRequest{.email = "bob@example.invalid", .feedback = "Easy", .rating = 5}));
    ASSERT_FALSE(TablesNaming(database, adaId).empty());

    std::ostringstream out;
    const Status deleted = admin::DeletePlayer(database, adaId, "ada@example.invalid", out);
    ASSERT_TRUE(deleted) << deleted.Message();
    EXPECT_EQ(TablesNaming(database, adaId), std::vector<std::string>{});
    EXPECT_EQ(TablesNaming(database, "ada@example.invalid"), std::vector<std::string>{});
    EXPECT_EQ(TablesNaming(database, "bob@example.invalid"), std::vector<std::string>{"feedback"});
    const std::optional<wire::Event> heard = bob->NextEvent();
    ASSERT_TRUE(heard) << "the listener heard nothing of the removal";
    EXPECT_EQ(heard->Channel, "realtime");
    EXPECT_TRUE(bob->Call(wire::RealtimeRead{.Path = record})->Value.IsNull());

    // The connection that Ada left open holds her session no more, on every instance through the feed: nothing it
    // sends acts for a player who is gone, nor keeps anything that names her again.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (ada->Call(wire::GetUserData{}).Code() != wire::Errors::NotLoggedIn &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ada->Call(wire::GetUserData{}).Code(), wire::Errors::NotLoggedIn);
    EXPECT_EQ(ada->Call(wire::RealtimeSet{.Path = record, .Value = *Json::Parse(R"({"name":"Ada"})")}).Code(),
              wire::Errors::NotLoggedIn);
    EXPECT_EQ(TablesNaming(database, adaId), std::vector<std::string>{});
}

} // namespace
} // namespace quorvel::server
