/*
 * Drives a server through test clients and checks what ends a login session, who may unlink a
 * device, which text is stored, how files are protected, one warning at start, and that no secret
 * is left behind. A call gives a result or a fault code, and NotLoggedIn is how a test sees that a
 * session is over. Where that news travels through the change table, LoggedOutWithin polls for it;
 * where the ending is local, one call is enough. EveryValue and FileBytes collect what was stored,
 * for the last test to search.
 */
#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/accounts/Sessions.h"
#include "server/admin/Admin.h"
#include "server/db/Changes.h"
#include "wire/Accounts.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;

using TrustTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(TrustTest);

/// Whether the client's next reads are refused as not logged in, within `within`.
bool LoggedOutWithin(TestClient& client, std::chrono::milliseconds within)
{
    // The deadline is looked at only after a read, so at least one read is made even when `within`
    // is zero.
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        const auto read = client.Call(wire::GetUserData{});
        // Only this code counts: a read that succeeds, or fails in another way, is tried again
        // until the deadline.
        if (read.Code() == wire::Errors::NotLoggedIn)
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        // The pause keeps a wait of 3 seconds to about 150 reads at most.
        std::this_thread::sleep_for(20ms);
    }
}

TEST_P(TrustTest, ASignedOutSessionEndsOnEveryConnectionAndEveryInstance)
{
    const std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);

    const std::string device = "0123456789abcdef0123456789abcdef";
    const auto first = Connect();
    const auto login = first->Call(wire::LoginWithDevice{.DeviceId = device});
    ASSERT_TRUE(login);
    const auto second = Connect();
    ASSERT_TRUE(second->Call(wire::Resume{.SessionToken = login->SessionToken}));
    // A client of the other instance, which hears of the others only through the change table.
    auto elsewhere = ConnectTo(*other, "127.0.0.3");
    ASSERT_TRUE(elsewhere->Call(wire::Resume{.SessionToken = login->SessionToken}));
    // Shows that the other instance serves this session before the sign-out, so that the later
    // refusal means something.
    ASSERT_TRUE(elsewhere->Call(wire::GetUserData{}));

    ASSERT_TRUE(first->Call(wire::SignOut{}));
    const auto after = first->Call(wire::GetUserData{});
    EXPECT_EQ(after.Code(), wire::Errors::NotLoggedIn);
    // A call without a fault gives an empty text here, so the check fails instead of reading a
    // fault that is not there.
    EXPECT_EQ(after.fault ? after.fault->Message : "", "Log in first");
    // The same session on another connection ends with it, here at once and on the other instance within its feed.
    EXPECT_EQ(second->Call(wire::GetUserData{}).Code(), wire::Errors::NotLoggedIn);
    EXPECT_TRUE(LoggedOutWithin(*elsewhere, 3s));
    // The token itself is dead too: a new connection cannot take the session up again.
    EXPECT_EQ(Connect()->Call(wire::Resume{.SessionToken = login->SessionToken}).Code(), wire::Errors::NotLoggedIn);

    // The client logs in again as after a restart, as the same player.
    const auto again = first->Call(wire::LoginWithDevice{.DeviceId = device});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PlayerId, login->PlayerId);
    EXPECT_TRUE(first->Call(wire::GetUserData{}));
    // This client belongs to `other`, so it goes first, while that instance still exists.
    elsewhere.reset();
}

TEST_P(TrustTest, EndingEveryOneOfAPlayersSessionsReachesTheirOpenConnections)
{
    const auto first = Connect();
    const std::string player = first->LoginWithDevice();
    const auto second = Connect();
    second->LoginWithDevice();
    ASSERT_TRUE(first->Call(wire::GetUserData{}));
    // As the player's deletion does it, from outside any connection: the change table tells every instance.
    ASSERT_TRUE(server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
        // A Call made by hand, with no connection behind it. EndSessions leaves its news in
        // `changes`, and the loop appends it in the same transaction, so that the ending and its
        // announcement belong to one write. Without the loop the open connection would have
        // nothing to hear.
        Call call{.context = server->GetContext(), .player = player};
        if (Status ended = EndSessions(call, transaction, player, ""); !ended)
            return ended;
        for (const Call::Change& change : call.changes) {
            if (Result<std::int64_t> seq =
                    db::AppendChange(transaction, change.kind, change.subject, change.body, clock->Now());
                !seq)
                return Error{seq.Message()};
        }
        return {};
    }));
    EXPECT_TRUE(LoggedOutWithin(*first, 3s));
    EXPECT_TRUE(second->Call(wire::GetUserData{})) << "another player's session goes on";
}

TEST_P(TrustTest, ASessionEndsAtItsExpiryOnAnOpenConnection)
{
    // Shortened before the login, so that the session made below lives one second. The sleep of
    // 1100 ms then outlasts it by at least 100 ms.
    server->GetContext().sessionLife = 1s;
    const auto client = Connect();
    const auto login = client->Call(wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"});
    ASSERT_TRUE(login);
    ASSERT_TRUE(client->Call(wire::GetUserData{}));
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(client->Call(wire::GetUserData{}).Code(), wire::Errors::NotLoggedIn);
    // A write is tried as well as a read, on a connection that stayed open and was accepted before
    // the sleep.
    EXPECT_EQ(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}).Code(), wire::Errors::NotLoggedIn);
    EXPECT_EQ(Connect()->Call(wire::Resume{.SessionToken = login->SessionToken}).Code(), wire::Errors::NotLoggedIn);
}

TEST_P(TrustTest, OnlyTheCallersOwnDeviceCanBeUnlinked)
{
    const std::string adaDevice = "a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0";
    const auto ada = Connect();
    const std::string adaId = ada->LoginWithDevice(adaDevice);
    const auto bob = Connect();
    bob->LoginWithDevice();
    // Bob is told NotFound, which does not reveal that the device belongs to another player.
    EXPECT_EQ(bob->Call(wire::UnlinkDevice{.DeviceId = adaDevice}).Code(), wire::Errors::NotFound);
    // With CreateAccount false the login succeeds only through an existing link. Were creation
    // allowed, a lost link would be covered by a new player.
    const auto still = Connect()->Call(wire::LoginWithDevice{.DeviceId = adaDevice, .CreateAccount = false});
    ASSERT_TRUE(still);
    EXPECT_EQ(still->PlayerId, adaId);

    EXPECT_TRUE(ada->Call(wire::UnlinkDevice{.DeviceId = adaDevice}));
    EXPECT_EQ(Connect()->Call(wire::LoginWithDevice{.DeviceId = adaDevice, .CreateAccount = false}).Code(),
              wire::Errors::NotFound);
}

TEST_P(TrustTest, AwkwardTextIsKeptExactlyAndU0000IsRefusedOnEveryStore)
{
    const auto client = Connect();
    client->LoginWithDevice();
    // Quotes, a backslash, the wildcards of LIKE, control and multi-byte characters, and SQL that
    // tries to close a literal. The text would come back changed if it were normalised, trimmed or
    // pasted into a statement.
    const std::string awkward = "tab\t line\n \"quote\" 'single' back\\slash % _ \x7f \xe2\x80\xae override "
                                "\xe2\x80\xa8 \xf0\x9f\x98\x80 e\xcc\x81 \xef\xbb\xbf'); DROP TABLE user_data; --";
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"Awkward", awkward}, {"Key \xe2\x80\xae", awkward}}}));
    const auto read = client->Call(wire::GetUserData{.Keys = {"Awkward", "Key \xe2\x80\xae"}});
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Data.at("Awkward"), awkward);
    EXPECT_EQ(read->Data.at("Key \xe2\x80\xae"), awkward);

    // The length is given because a bare literal would end at the zero byte: 3 for "cut", 1 for
    // the zero, 4 for "here".
    const std::string nul("cut\0here", 8);
    // PostgreSQL text cannot hold U+0000 while SQLite's can, so it is refused for both, in a value
    // and in a key, and a save does not depend on the store.
    EXPECT_EQ(client->Call(wire::UpdateUserData{.Data = {{"Nul", nul}}}).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(client->Call(wire::UpdateUserData{.Data = {{nul, "1"}}}).Code(), wire::Errors::BadRequest);
    EXPECT_TRUE(client->Call(wire::GetUserData{.Keys = {"Nul"}})->Data.empty()) << "nothing was written";

    // A statistic without its value is refused, never posted as 0.
    for (const char* body : {R"({"Statistics":[{"StatisticName":"WorldWide","Value":null}]})",
                             R"({"Statistics":[{"StatisticName":"WorldWide"}]})"}) {
        // Written as raw text, so that the value can be null or left out. The Id in the text must
        // stay equal to the 77 passed to SendRaw and Read's answer.
        const std::string frame =
            R"({"Id":77,"Operation":"UpdateStatistics","WriteId":"s","Body":)" + std::string(body) + "}";
        EXPECT_EQ(TestClient::Read<wire::Nothing>(client->SendRaw(frame, 77)).Code(), wire::Errors::BadRequest) << body;
    }
}

TEST_F(TrustTest, TheDatabaseItsLogAndBackupsAreTheOwnersAloneWhateverTheUmask)
{
    // The umask belongs to the whole process. At 0 it removes no permission, so the modes seen
    // below are the server's own doing. With 077, a file asked for as 0666 would become 0600 and
    // pass by luck.
    const mode_t was = umask(0);
    const std::filesystem::path place = folder.Path() / "made" / "for" / "it";
    const std::string database = (place / "world.sqlite3").string();
    StartServer({.database = "sqlite:" + database});
    const auto client = Connect();
    client->LoginWithDevice();
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}));
    const std::filesystem::path backup = folder.Path() / "kept" / "world.backup";
    ASSERT_TRUE(server->GetContext().database->Backup(backup.string()));
    umask(was);

    const auto mode = [](const std::filesystem::path& path) {
        struct stat status {};
        // A path that cannot be examined gives 01000, which lies outside the nine permission bits,
        // so a missing file never matches an expected mode.
        return stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 01000U;
    };
    // SQLite keeps the -wal and -shm files beside an open database, so the modes are read before
    // the server is stopped.
    for (const std::string& file : {database, database + "-wal", database + "-shm", backup.string()})
        EXPECT_EQ(mode(file), 0600U) << file;
    for (const std::filesystem::path& made : {place, place.parent_path(), backup.parent_path()})
        EXPECT_EQ(mode(made), 0700U) << made;
    StopServer();
}

TEST_P(TrustTest, PostgreSQLThatMayLoseAcknowledgedWritesIsWarnedOfAtStart)
{
    // Takes the mutex at each call, since the server's threads may be adding lines to the log.
    const auto warned = [&] {
        const std::scoped_lock lock(logMutex);
        return std::ranges::any_of(
            log, [](const std::string& line) { return line.find("synchronous_commit off") != std::string::npos; });
    };
    // The default server must not have warned, or the check after the restart could pass on an
    // older line.
    EXPECT_FALSE(warned());
    if (Kind() != db::Kind::Postgres)
        return;
    // The escapes stand for a space and an equals sign, so one more option joins those at the end
    // of the address. With synchronous_commit off, PostgreSQL may confirm a commit before it is on
    // disk.
    StartServer({.database = DatabaseAddress() + "%20-csynchronous_commit%3Doff"});
    EXPECT_TRUE(warned());
}

/// Every value of every table of the database, as text.
std::string EveryValue(db::Database& database)
{
    std::string all;
    const Status read = database.Read([&](db::Transaction& transaction) -> Status {
        // The names come from the database's own catalogue, so a table added later is searched
        // without a change here.
        const Result<db::Rows> tables = database.GetKind() == db::Kind::Sqlite
                                            ? transaction.Run("SELECT name FROM sqlite_master WHERE type = 'table'")
                                            : transaction.Run("SELECT table_name FROM information_schema.tables "
                                                              "WHERE table_schema = current_schema()");
        if (!tables)
            return Error{tables.Message()};
        for (const db::Row& table : *tables) {
            // A table name cannot be a bound parameter, so it is joined into the statement.
            const Result<db::Rows> rows = transaction.Run("SELECT * FROM " + table.Text(0));
            if (!rows)
                return Error{rows.Message()};
            for (const db::Row& row : *rows) {
                // A line break after each value keeps neighbours from running together into a
                // false match; a null adds the break alone.
                for (std::size_t column = 0; column < row.columns.size(); ++column)
                    all += (row.IsNull(column) ? std::string() : row.Text(column)) + "\n";
            }
        }
        return {};
    });
    // A failed read marks the test as failed but does not stop it; what was gathered until then is
    // returned.
    EXPECT_TRUE(read) << read.Message();
    return all;
}

// Binary mode keeps the bytes as they are, zeros included, so text inside a database page can be
// found. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(TrustTest, NoSecretIsKeptInAnyTableFileOrLogLine)
{
    // Each secret sent or received is added here; one that is left out would not be searched for.
    std::vector<std::string> secrets;
    const auto home = Connect();
    const std::string device = "5ec2e75ec2e75ec2e75ec2e75ec2e75e";
    secrets.push_back(device);
    // Every login is sent with a write id, as the game sends it, also on a connection that has logged in already.
    for (int round = 0; round < 2; ++round) {
        const auto login = home->Call(wire::LoginWithDevice{.DeviceId = device}, "login-" + std::to_string(round));
        ASSERT_TRUE(login);
        secrets.push_back(login->SessionToken);
    }
    // The last secret is still the second login's token here; once the password is added, back()
    // means something else.
    const auto resumed = Connect()->Call(wire::Resume{.SessionToken = secrets.back()});
    ASSERT_TRUE(resumed);

    const std::string password = "pa55word-that-is-secret";
    secrets.push_back(password);
    const auto made = home->Call(wire::CreateAccount{.Account = {.Name = "keeper", .Password = password}});
    ASSERT_TRUE(made);
    secrets.push_back(made->IdentityToken);
    ASSERT_TRUE(home->Call(wire::LinkAccount{.IdentityToken = made->IdentityToken}, "link"));
    const auto away = Connect();
    const std::string awayDevice = "a7a7a7a7a7a7a7a7a7a7a7a7a7a7a7a7";
    secrets.push_back(awayDevice);
    away->LoginWithDevice(awayDevice);
    const auto signedIn = away->Call(wire::SignIn{.Account = {.Name = "keeper", .Password = password}});
    ASSERT_TRUE(signedIn);
    secrets.push_back(signedIn->IdentityToken);
    // The password gave an identity token, and that token now gives a session token, so each link
    // of the chain is a secret to look for.
    const auto byAccount = away->Call(wire::LoginWithAccount{.IdentityToken = signedIn->IdentityToken}, "by-account");
    ASSERT_TRUE(byAccount);
    secrets.push_back(byAccount->SessionToken);
    const std::string linkedDevice = "1d1d1d1d1d1d1d1d1d1d1d1d1d1d1d1d";
    secrets.push_back(linkedDevice);
    ASSERT_TRUE(away->Call(wire::LinkDevice{.DeviceId = linkedDevice}, "link-device"));

    // Ordinary writes with write ids, so that whatever is kept about a write is in the tables when
    // they are read.
    ASSERT_TRUE(away->Call(wire::UpdateUserData{.Data = {{"GameClassic", R"({"Level":3})"}}}, "save"));
    ASSERT_TRUE(away->Call(wire::UpdateStatistics{.Statistics = {{"WorldWide", 12}}}, "post"));
    ASSERT_TRUE(admin::GrantInbox(*server->GetContext().database, clock->Now(), byAccount->PlayerId, {{"Coin", 5}},
                                  std::string("sorry")));
    // A wrong password, and a sign-out, leave nothing either.
    EXPECT_EQ(Connect()->Call(wire::SignIn{.Account = {.Name = "keeper", .Password = password + "x"}}).Code(),
              wire::Errors::InvalidCredentials);
    // This begins with the right password, so a trace of it is reported under both.
    secrets.push_back(password + "x");
    ASSERT_TRUE(away->Call(wire::SignOut{}, "sign-out"));

    const std::filesystem::path backup = folder.Path() / "secrets.backup";
    ASSERT_TRUE(server->GetContext().database->Backup(backup.string()));

    // The tables are read through the running server's database, so this comes before the stop,
    // and the files after it.
    std::vector<std::pair<std::string, std::string>> places{{"the tables", EveryValue(*server->GetContext().database)}};
    {
        const std::scoped_lock lock(logMutex);
        std::string lines;
        for (const std::string& line : log)
            lines += line + "\n";
        places.emplace_back("the log", lines);
    }
    StopServer();
    // Every file of the test's folder: the backup, and on SQLite the database and what it left beside it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (entry.is_regular_file())
            places.emplace_back(entry.path().filename().string(), FileBytes(entry.path()));
    }
    // At least the tables, the log and the backup; fewer would mean that the walk found no file.
    ASSERT_GE(places.size(), 3U);
    for (const auto& [place, text] : places) {
        // The search is for the exact text, so a digest of a secret is not a match.
        for (const std::string& secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << place << " holds " << secret;
    }
}

} // namespace
} // namespace quorvel::server
