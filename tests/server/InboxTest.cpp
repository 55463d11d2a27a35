/*
 * Tests how a player's reward inbox is filled, read and emptied, and who may do so. A claim has to
 * match the record the player last read: Inbox reads as the client and so does more than look,
 * while Send claims by posting the emptied record. The order of these calls therefore decides what
 * a test proves. The last suite makes the same claim on a database where the work of each Write
 * runs twice.
 */
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/admin/Admin.h"
#include "server/db/PlayerData.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

namespace quorvel::server {
namespace {

class InboxTest : public ServerTest {
protected:
    // Puts the record in the database directly, replacing what was there, without the stamps that
    // admin::GrantInbox brings. A failed assertion leaves only this helper, not the test that
    // called it.
    void Grant(const std::string& player, const std::string& record)
    {
        ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) {
            return db::WriteUserData(transaction, player, "InboxRewardsData", record);
        }));
    }

    static Json Empty()
    {
        return *Json::Parse(
            R"({"Coin":0,"NumberHintFree":0,"NumberFirecrackFree":0,"NumberBulleyesFree":0,"NumberBeesFree":0,"Message":""})");
    }

    // The player is named apart from the client, so a test can log in as one player and claim for
    // another.
    static Reply<Json> Send(TestClient& client, const std::string& player, Json data)
    {
        return client.CallFunction(
            "sendInboxRewards",
            Json(Json::Object{{"inputValue", ""}, {"PlayerId", player}, {"Data", std::move(data)}}));
    }

    // Gives the stored text, or "" when the read fails or finds nothing. The read also counts as
    // the player having seen this record, which a later Send depends on.
    static std::string Inbox(TestClient& client)
    {
        const auto read = client.Call(wire::GetUserData{.Keys = {"InboxRewardsData"}});
        EXPECT_TRUE(read) << (read.fault ? read.fault->Message : "");
        return read && !read->Data.empty() ? read->Data.begin()->second : "";
    }
};

QUORVEL_ON_BOTH_KINDS(InboxTest);

TEST_P(InboxTest, APlayerEmptiesOnlyTheirOwnInboxAndOnlyWhatTheyRead)
{
    const auto ada = Connect();
    const auto bob = Connect();
    const std::string adaId = ada->LoginWithDevice();
    const std::string bobId = bob->LoginWithDevice();
    const std::string first = R"({"Coin":100,"NumberHintFree":2,"Message":"Sorry"})";
    Grant(adaId, first);
    Grant(bobId, first);

    // Has to come before the first Inbox call: with nothing read, even a proper claim is refused.
    EXPECT_EQ(Send(*ada, adaId, Empty()).Code(), wire::Errors::Forbidden) << "not read yet";
    EXPECT_EQ(Inbox(*ada), first);
    EXPECT_EQ(Send(*ada, bobId, Empty()).Code(), wire::Errors::Forbidden) << "another player's inbox";
    // The record has been read by now, so the refusal is for what is posted and not for an unread
    // inbox.
    EXPECT_EQ(Send(*ada, adaId, *Json::Parse(R"({"Coin":99999,"Message":""})")).Code(), wire::Errors::Forbidden)
        << "a grant is the operator's";
    EXPECT_EQ(Inbox(*bob), first);

    // A grant after the read stays.
    const std::string second = R"({"Coin":500,"Message":"More"})";
    Grant(adaId, second);
    // The last read saw 100 coins and the inbox now holds 500. Accepting the claim would wipe out
    // a grant the player has not seen; after the read on the next line the same claim goes
    // through.
    EXPECT_EQ(Send(*ada, adaId, Empty()).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(Inbox(*ada), second);
    ASSERT_TRUE(Send(*ada, adaId, Empty()));
    const Json emptied = *Json::Parse(Inbox(*ada));
    const Json empty = Empty();
    // Only the fields of Empty are compared, since the stored record may carry others, such as the
    // stamps of the next test.
    for (const auto& [name, value] : *empty.AsObject())
        EXPECT_EQ(emptied[name], value) << name;
    EXPECT_TRUE(Send(*ada, adaId, Empty())) << "an empty inbox stays empty";
    EXPECT_EQ(Inbox(*bob), first) << "bob's inbox is untouched";
    // A blank player is refused as another player's inbox would be, but a request without the
    // field is malformed, hence the two codes.
    EXPECT_EQ(Send(*ada, "", Empty()).Code(), wire::Errors::Forbidden);
    EXPECT_EQ(ada->CallFunction("sendInboxRewards", Json(Json::Object{{"Data", Empty()}})).Code(),
              wire::Errors::BadRequest);
}

TEST_P(InboxTest, EachGrantAndEachEmptyingIsANewVersionThatTheClaimCanBeToldBy)
{
    const auto ada = Connect();
    const std::string adaId = ada->LoginWithDevice();
    const auto grant = [&](const admin::Grants& grants) {
        ASSERT_TRUE(admin::GrantInbox(*server->GetContext().database, 1'799'000'000'000, adaId, grants, "Sorry"));
    };
    using Stamps = std::pair<std::int64_t, std::int64_t>;
    // A missing stamp counts as 0, so a record that was never emptied can be compared too.
    const auto stamps = [](const Json& record) {
        return Stamps(record["Version"].AsInteger().value_or(0), record["Emptied"].AsInteger().value_or(0));
    };
    grant({{"Coin", 10}});
    grant({{"NumberHintFree", 2}});
    const Json read = *Json::Parse(Inbox(*ada));
    EXPECT_EQ(read["Coin"].AsInteger(), 10);
    EXPECT_EQ(read["NumberHintFree"].AsInteger(), 2);
    // Two grants make version 2, and the second adds its reward to the record instead of replacing
    // the first.
    EXPECT_EQ(stamps(read), Stamps(2, 0));

    // The answer is the record the emptying wrote: its "Emptied" is above the version that was claimed.
    const Reply<Json> emptied = Send(*ada, adaId, Empty());
    ASSERT_TRUE(emptied);
    // Emptying is a change like a grant: it takes version 3 and puts the same 3 in "Emptied",
    // above the 2 that was read.
    EXPECT_EQ(stamps(*emptied), Stamps(3, 3));
    EXPECT_EQ(*Json::Parse(Inbox(*ada)), *emptied);
    // Another write would have shown as a version above 3.
    EXPECT_EQ(Send(*ada, adaId, Empty()).value, *emptied) << "emptying an empty inbox writes nothing";

    grant({{"Coin", 5}});
    const Json later = *Json::Parse(Inbox(*ada));
    // 5 and not 15: the 10 coins claimed before do not come back.
    EXPECT_EQ(later["Coin"].AsInteger(), 5);
    EXPECT_EQ(stamps(later), Stamps(4, 3)) << "a later grant keeps the emptying's stamp";
}

TEST_P(InboxTest, ClassicDataIsTheCallersOwn)
{
    const auto ada = Connect();
    const auto bob = Connect();
    const std::string adaId = ada->LoginWithDevice();
    const std::string bobId = bob->LoginWithDevice();
    ASSERT_TRUE(ada->Call(wire::UpdateUserData{.Data = {{"GameClassic", R"({"Level":7})"}}}));
    const auto own = ada->Call(wire::ExecuteFunction{.FunctionName = "getGameClassicData",
                                                     .FunctionParameter = Json(Json::Object{{"PlayerId", adaId}})});
    ASSERT_TRUE(own);
    EXPECT_EQ(*own->Result["messageValue"].AsText(), R"({"Level":7})");
    // The data exists and bob is logged in, so the refusal comes from the caller not being the
    // player named.
    EXPECT_EQ(bob->CallFunction("getGameClassicData", Json(Json::Object{{"PlayerId", adaId}})).Code(),
              wire::Errors::Forbidden);
    // A player with no data gets a refusal, never a success whose JSON is empty.
    EXPECT_EQ(bob->CallFunction("getGameClassicData", Json(Json::Object{{"PlayerId", bobId}})).Code(),
              wire::Errors::NotFound);
}

/// Runs each write once and rolls it back, as a conflict with another writer would, then runs it again.
class ConflictingDatabase final : public db::Database {
public:
    explicit ConflictingDatabase(std::unique_ptr<db::Database> inner) : inner(std::move(inner)) {}

    db::Kind GetKind() const override { return inner->GetKind(); }
    // lastChange goes to the second run alone, so the caller hears only of a change that was kept.
    // Whatever the work does outside its transaction happens twice, which is what this class
    // brings to light.
    Status Write(const db::Work& work, std::int64_t* lastChange) override
    {
        // The work's own result is dropped and an error returned in its place, so this run is
        // undone even when the work succeeded.
        static_cast<void>(inner->Write([&](db::Transaction& transaction) -> Status {
            static_cast<void>(work(transaction));
            return Error{"serialization failure"};
        }));
        return inner->Write(work, lastChange);
    }
    // Passed straight through: only work given to Write meets the conflict.
    Status WriteAlone(std::string_view job, const db::Work& work) override { return inner->WriteAlone(job, work); }
    Status Read(const db::Work& work) override { return inner->Read(work); }
    Status Backup(const std::string& toFile) override { return inner->Backup(toFile); }
    void FenceBy(db::Fence fence) override { inner->FenceBy(std::move(fence)); }
    void ObserveCommits(db::CommitObserver observer) override { inner->ObserveCommits(std::move(observer)); }

private:
    std::unique_ptr<db::Database> inner;
};

class InboxRetryTest : public InboxTest {
protected:
    ServerOptions Options() override
    {
        // The hook takes over the opened database and hands back a wrapper that owns it.
        return {.wrapDatabase = [](std::unique_ptr<db::Database> opened) -> std::unique_ptr<db::Database> {
            return std::make_unique<ConflictingDatabase>(std::move(opened));
        }};
    }
};
QUORVEL_ON_BOTH_KINDS(InboxRetryTest);

TEST_P(InboxRetryTest, AClaimRunAgainAfterAConflictStillFindsWhatWasRead)
{
    const auto ada = Connect();
    const std::string adaId = ada->LoginWithDevice();
    const std::string granted = R"({"Coin":100,"Message":"Sorry"})";
    Grant(adaId, granted);
    EXPECT_EQ(Inbox(*ada), granted);

    // The first run of this claim is rolled back. If it also used up the note of what was read,
    // the second run would find none and answer Forbidden.
    const Reply<Json> claimed = Send(*ada, adaId, Empty());
    ASSERT_TRUE(claimed) << "nothing changed between the read and the claim: " << claimed.fault->Message;
    // An answer that is not an object becomes nullopt, which fails the comparison with 0.
    EXPECT_EQ(claimed->AsObject() ? (*claimed)["Coin"].AsInteger() : std::nullopt, 0);
    EXPECT_EQ((*Json::Parse(Inbox(*ada)))["Coin"].AsInteger(), 0) << "the claim emptied the inbox once";
}

} // namespace
} // namespace quorvel::server
