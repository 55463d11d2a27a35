/*
 * Tests leaderboards at two levels: a `Board` on its own, then whole servers reached through test
 * clients. The server tests share one path: a player joins with a profile record, posts a
 * statistic named after a board, and reads rows back through the `getLeaderboardV3` function.
 * Ranks count from zero, and a page asked for from position 0 carries the caller's own row in
 * front of the ranked ones, so the expected sizes there are one more than the players listed. Time
 * is moved by hand through the fixture's clock, which decides both who reached a value first and
 * which month a monthly board belongs to.
 */
#include "server/boards/Boards.h"

#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/boards/Board.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

#include <atomic>
#include <thread>

namespace quorvel::server {
namespace {

using boards::Board;

// Asks for one page as long as the board, so the result is the full ranking, best first.
std::vector<std::string> Order(const Board& board)
{
    std::vector<std::string> players;
    for (const boards::Entry& entry : board.Page(0, board.Size()))
        players.push_back(entry.player);
    return players;
}

// The arguments of `Put` are player, value and the time the value was reached. Three players tie
// at 50: b leads with time 10, while a and c share time 30 and fall back to the order of their
// names.
TEST(BoardTest, RanksByValueThenEarlierValueThenPlayer)
{
    Board board;
    board.Put("c", 50, 30);
    board.Put("b", 50, 10);
    board.Put("a", 50, 30);
    board.Put("d", 70, 40);
    board.Put("e", -5, 1);
    EXPECT_EQ(Order(board), (std::vector<std::string>{"d", "b", "a", "c", "e"}));
    // Were the time replaced by 99, b would drop behind a and c to rank 3.
    board.Put("b", 50, 99);
    EXPECT_EQ(board.RankOf("b"), 1U) << "posting the same value again keeps when it was reached";
    board.Put("e", 80, 100);
    EXPECT_EQ(Order(board), (std::vector<std::string>{"e", "d", "b", "a", "c"}));
    EXPECT_EQ(board.RankOf("c"), 4U);
    EXPECT_FALSE(board.RankOf("z"));
    // Five entries are ranked 0 to 4, so a page from 3 is cut short to two, and one from 5 starts
    // just past the end and is empty rather than an error.
    EXPECT_EQ(board.Page(3, 15).size(), 2U);
    EXPECT_TRUE(board.Page(5, 15).empty());
}

// The id belongs to the login made when the player joined. Tests that reconnect after a restart
// replace only the client, so from then on the id names the earlier player, not the one the client
// is logged in as.
struct Player {
    std::unique_ptr<TestClient> client;
    std::string id;
};

class LeaderboardTest : public ServerTest {
protected:
    // The profile is stored as JSON text under one user data key, and the board rows take name,
    // avatar, tile, background and level from it. Tile 2 and background 4 are fixed here and come
    // back in the expected row of the first server test.
    Player Join(const std::string& name, int avatar = 3, int level = 40)
    {
        Player player{Connect(), ""};
        player.id = player.client->LoginWithDevice();
        const std::string record = Json(Json::Object{{"UserInfoData", Json::Object{{"Name", name},
                                                                                   {"CurrentTile", 2},
                                                                                   {"CurrentBG", 4},
                                                                                   {"CurrentAvatar", avatar},
                                                                                   {"Level", level}}},
                                                     {"Version", 2}})
                                       .Dump();
        EXPECT_TRUE(player.client->Call(wire::UpdateUserData{.Data = {{"DecorationData", record}}}));
        return player;
    }

    // Returns nothing because a fatal gtest assertion needs a void function. A failure leaves only
    // this helper, and the calling test goes on.
    static void Post(Player& player, const std::string& board, int value)
    {
        ASSERT_TRUE(player.client->Call(wire::UpdateStatistics{.Statistics = {{board, value}}}));
    }

    // A refused call is reported here and then gives an empty array, so a test that expects an
    // empty page still fails when the call itself did.
    static Json::Array Page(Player& player, const std::string& board, int from)
    {
        const auto page = player.client->CallFunction(
            "getLeaderboardV3",
            Json(Json::Object{{"inputValue", ""}, {"Leaderboardname", board}, {"PositionFrom", from}}));
        EXPECT_TRUE(page) << (page.fault ? page.fault->Message : "");
        return page && page->AsArray() ? *page->AsArray() : Json::Array{};
    }
};

QUORVEL_ON_BOTH_KINDS(LeaderboardTest);

TEST_P(LeaderboardTest, TheCallerComesFirstThenConsecutiveRanksFromZero)
{
    Player ada = Join("Ada", 5, 120);
    Player bob = Join("Bob_shit_99");
    Player cy = Join("Cy");
    Player dee = Join("Dee");
    Post(ada, "WorldWide", 300);
    // Separates the times at which Ada and Cy reach 300. Without the step their order would fall
    // to their player ids, which the test does not choose.
    clock->Set(clock->Now() + 1000);
    Post(bob, "WorldWide", 500);
    Post(cy, "WorldWide", 300);

    const Json::Array rows = Page(ada, "WorldWide", 0);
    ASSERT_EQ(rows.size(), 4U);
    // The caller's row is compared as whole text, so an added, missing or renamed field fails too.
    // Ada's rank is 1 because only Bob's 500 is above her.
    EXPECT_EQ(rows[0].Dump(), Json(Json::Object{{"Name", "Ada"},
                                                {"Rank", 1},
                                                {"AvatarId", 5},
                                                {"TileId", 2},
                                                {"BGId", 4},
                                                {"Level", 120},
                                                {"Brilliance", 300}})
                                  .Dump());
    const char* names[] = {"Bob_***_99", "Ada", "Cy"};
    for (int rank = 0; rank < 3; ++rank) {
        EXPECT_EQ(*rows[rank + 1]["Name"].AsText(), names[rank]) << "the earlier of equal values ranks first";
        EXPECT_EQ(rows[rank + 1]["Rank"].AsInteger(), rank);
    }

    // Dee never posted, yet gets a row of her own with value 0. Her rank equals the number of
    // ranked players, 3.
    const Json::Array unranked = Page(dee, "WorldWide", 0);
    ASSERT_EQ(unranked.size(), 4U);
    EXPECT_EQ(*unranked[0]["Name"].AsText(), "Dee");
    EXPECT_EQ(unranked[0]["Brilliance"].AsInteger(), 0);
    EXPECT_EQ(unranked[0]["Rank"].AsInteger(), 3) << "after everyone ranked";

    // Past the first page the caller's row is left out, so nothing remains here. A board that
    // nobody posted to still gives the caller's row from position 0.
    EXPECT_TRUE(Page(ada, "WorldWide", 15).empty());
    EXPECT_EQ(Page(ada, "Nobody", 0).size(), 1U);
    const struct {
        Json arguments;
    } refused[] = {
        {Json(Json::Object{{"Leaderboardname", "WorldWide"}, {"PositionFrom", -1}})},
        {Json(Json::Object{{"Leaderboardname", "../x"}, {"PositionFrom", 0}})},
        {Json(Json::Object{{"PositionFrom", 0}})},
        {Json(Json::Object{{"Leaderboardname", "WorldWide"}, {"PositionFrom", "0"}})},
    };
    // Refused are a negative position, a board name with path characters, a missing board name,
    // and a position sent as text. The function is called directly because `Page` expects success.
    for (const auto& [arguments] : refused)
        EXPECT_EQ(ada.client->CallFunction("getLeaderboardV3", arguments).Code(), wire::Errors::BadRequest)
            << arguments.Dump();
}

TEST_P(LeaderboardTest, NamesReachOthersBoundedAndWithoutHiddenCharacters)
{
    // Five players whose names would make the first page larger than a frame, were they sent as they are.
    const std::string huge(60 * 1024, 'x');
    // Each pair is the name as stored and the name others see. The limit is 18 UTF-16 units, not
    // bytes: the tags and text of the third name are cut after exactly 18. Control and invisible
    // characters are dropped, but the printable rest of the escape sequence, `[31m`, stays.
    const std::vector<std::pair<std::string, std::string>> names{
        {huge, std::string(18, 'x')},
        {"\xe2\x80\xae"
         "evil\x01\x1b[31m\xe2\x80\x8bname\n",
         "evil[31mname"},
        {"<b>bold</b> & <i>more text here</i>", "<b>bold</b> & <i>m"},
        // 17 units, then a character of two that no longer fits.
        {std::string(17, 'a') + "\xf0\x9f\x98\x80", std::string(17, 'a')},
        {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80 ok \xc3\xa9", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80 ok \xc3\xa9"},
    };
    std::vector<Player> players;
    for (std::size_t index = 0; index < names.size(); ++index) {
        players.push_back(Join(names[index].first));
        // Falling values, 1000, 999 and so on, put player `index` at rank `index`, so row `index +
        // 1` can be matched with the same entry of `names`.
        Post(players.back(), "WorldWide", 1000 - int(index));
    }
    const auto page = players[0].client->CallFunction(
        "getLeaderboardV3",
        Json(Json::Object{{"inputValue", ""}, {"Leaderboardname", "WorldWide"}, {"PositionFrom", 0}}));
    ASSERT_TRUE(page) << (page.fault ? page.fault->Message : "");
    // The first name alone is 61440 bytes, so this bound holds only if names are shortened before
    // they are sent.
    EXPECT_LT(page->Dump().size(), std::size_t{4096});
    const Json::Array& rows = *page->AsArray();
    ASSERT_EQ(rows.size(), names.size() + 1);
    for (std::size_t index = 0; index < names.size(); ++index)
        EXPECT_EQ(*rows[index + 1]["Name"].AsText(), names[index].second) << index;
}

TEST_P(LeaderboardTest, PagesFollowTheFeedAndMonthlyBoardsStartAgain)
{
    std::vector<Player> players;
    for (int index = 0; index < 20; ++index) {
        players.push_back(Join("P" + std::to_string(index)));
        Post(players.back(), "Monthly", 100 + index);
    }
    Json::Array first = Page(players[0], "Monthly", 0);
    // The caller's row plus fifteen ranked ones, P19 down to P5. The page from 15 then holds just
    // the last five, P4 to P0.
    ASSERT_EQ(first.size(), 16U);
    EXPECT_EQ(first[0]["Rank"].AsInteger(), 19);
    EXPECT_EQ(*first[1]["Name"].AsText(), "P19");
    const Json::Array second = Page(players[0], "Monthly", 15);
    ASSERT_EQ(second.size(), 5U);
    EXPECT_EQ(second[0]["Rank"].AsInteger(), 15);
    EXPECT_EQ(*second[4]["Name"].AsText(), "P0");

    Post(players[0], "Monthly", 1000);
    first = Page(players[3], "Monthly", 0);
    EXPECT_EQ(*first[1]["Name"].AsText(), "P0") << "a new value is ranked by the next call";

    // The next month's board is empty until players post to it.
    clock->Set(clock->Now() + 40LL * 24 * 3600 * 1000);
    EXPECT_EQ(Page(players[0], "Monthly", 0).size(), 1U);
    // Lower than P5's 105 of the month before, and still listed, because the new month's board
    // starts without the old values.
    Post(players[5], "Monthly", 7);
    first = Page(players[0], "Monthly", 0);
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ(first[0]["Brilliance"].AsInteger(), 0);
    EXPECT_EQ(*first[1]["Name"].AsText(), "P5");
}

TEST_P(LeaderboardTest, TheBoardIsReadAgainAtStart)
{
    Player ada = Join("Ada");
    Player bob = Join("Bob");
    Post(ada, "WorldWide", 10);
    clock->Set(clock->Now() + 1000);
    Post(bob, "WorldWide", 10);
    // Posting the same value again keeps when it was first reached, in the index and in the database alike.
    clock->Set(clock->Now() + 1000);
    // Ada reached 10 first, Bob a second later. If this repeat stored a new time, the reloaded
    // board would put Bob ahead.
    Post(ada, "WorldWide", 10);
    StartServer();
    ada.client = Connect();
    ada.client->LoginWithDevice();
    // Logged in again with a new device: a new player, who sees the two as before.
    const Json::Array rows = Page(ada, "WorldWide", 0);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(*rows[1]["Name"].AsText(), "Ada") << "who reached 10 first stays first after a restart";
    EXPECT_EQ(*rows[2]["Name"].AsText(), "Bob");
}

/// The real time that the boards' idle months count is the test's to move.
class IdleMonthsTest : public LeaderboardTest {
protected:
    // The server is given a function rather than a time, so `Pass` moves the clock of a server
    // that is already running.
    ServerOptions Options() override
    {
        return {.realClock = [this] { return std::chrono::steady_clock::time_point(realNow.load()); }};
    }
    // The load and the store are separate steps, so this relies on the test's thread being the
    // only writer.
    void Pass(std::chrono::minutes time) { realNow = realNow.load() + time; }
    /// The months held once the housekeeper, which looks every second, has let go of what it will.
    std::vector<std::string> HeldAfterAWhile(const std::vector<std::string>& expected)
    {
        // The deadline uses the true steady clock, not the one the test moves. The last list seen
        // is returned even when time runs out, so the caller's comparison shows what was still
        // held.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::vector<std::string> held = server->GetContext().boards->MonthsHeld();
        while (held != expected && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            held = server->GetContext().boards->MonthsHeld();
        }
        return held;
    }

    // Atomic because the server's own threads read it while the test changes it.
    std::atomic<std::chrono::steady_clock::duration> realNow{std::chrono::hours(1)};
};

QUORVEL_ON_BOTH_KINDS(IdleMonthsTest);

TEST_P(IdleMonthsTest, OnlyTheNewestMonthStaysInMemoryAndAnEarlierOneIsReadWhenAskedForAndGoesWhenIdle)
{
    Player ada = Join("Ada");
    Post(ada, "Monthly", 50);
    // Kept so that the clock can be set back later, which makes January the current month for the
    // board function again.
    const std::int64_t january = clock->Now();
    clock->Set(january + 31LL * 24 * 3600 * 1000);
    Post(ada, "Monthly", 7);
    EXPECT_EQ(server->GetContext().boards->MonthsHeld(), (std::vector<std::string>{"2027-01", "2027-02"}));
    ASSERT_EQ(Page(ada, "Monthly", 0).size(), 2U);

    // Nobody reads a board meanwhile: the server lets go of January on its own.
    Pass(boards::Boards::IdleMonth + std::chrono::minutes(1));
    EXPECT_EQ(HeldAfterAWhile({"2027-02"}), std::vector<std::string>{"2027-02"})
        << "the newest month stays, idle or not";
    // A restart reads only the month it starts in.
    StartServer(Options());
    // The restart ended the old connection, so a new one is needed before any call.
    ada.client = Connect();
    ada.client->LoginWithDevice();
    EXPECT_EQ(server->GetContext().boards->MonthsHeld(), std::vector<std::string>{"2027-02"});

    // Asked for again, January comes back whole from the database.
    clock->Set(january);
    // Logged in again with a new device: a new player, who sees January's one row.
    const Json::Array rows = Page(ada, "Monthly", 0);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(*rows[1]["Name"].AsText(), "Ada");
    EXPECT_EQ(rows[1]["Brilliance"].AsInteger(), 50);
    const std::vector<std::string> both{"2027-01", "2027-02"};
    EXPECT_EQ(server->GetContext().boards->MonthsHeld(), both);

    // Each read holds it for ten minutes more.
    Pass(std::chrono::minutes(8));
    ASSERT_EQ(Page(ada, "Monthly", 0).size(), 2U);
    Pass(std::chrono::minutes(8));
    // Longer than the housekeeper's one-second round, so it has had a chance to drop January.
    // Sixteen minutes have passed since the month was loaded but only eight since the last read,
    // which shows that reading renews the hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(server->GetContext().boards->MonthsHeld(), both) << "read eight minutes ago";
    // Now eleven minutes since the last read, just over the limit of ten.
    Pass(std::chrono::minutes(3));
    EXPECT_EQ(HeldAfterAWhile({"2027-02"}), std::vector<std::string>{"2027-02"});
}

class ResidentsTest : public LeaderboardTest {
protected:
    ServerOptions Options() override { return {.residents = 30}; }
};

QUORVEL_ON_BOTH_KINDS(ResidentsTest);

TEST_P(ResidentsTest, ResidentsFillTheBoardsAndMoveWithTheClock)
{
    Player ada = Join("Ada");
    const Json::Array rows = Page(ada, "WorldWide", 0);
    ASSERT_EQ(rows.size(), 16U);
    // Ada has posted nothing, so she stands after the thirty residents, who hold ranks 0 to 29.
    EXPECT_EQ(rows[0]["Rank"].AsInteger(), 30);
    // Starts at the largest value so that the first row passes, and each later row must not exceed
    // the one before it.
    std::int64_t last = std::numeric_limits<std::int64_t>::max();
    for (std::size_t index = 1; index < rows.size(); ++index) {
        const std::string& name = *rows[index]["Name"].AsText();
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('*'), std::string::npos) << "resident names pass the filter";
        EXPECT_GE(*rows[index]["Level"].AsInteger(), 1);
        EXPECT_LE(*rows[index]["Brilliance"].AsInteger(), last);
        last = *rows[index]["Brilliance"].AsInteger();
    }
    const std::int64_t top = *rows[1]["Brilliance"].AsInteger();
    const std::int64_t level = *rows[1]["Level"].AsInteger();

    clock->Set(clock->Now() + 3LL * 24 * 3600 * 1000);
    const Json::Array later = Page(ada, "WorldWide", 0);
    EXPECT_GT(*later[1]["Brilliance"].AsInteger(), top);
    EXPECT_GT(Page(ada, "Monthly", 0).size(), 1U) << "residents win brilliance this month too";
    std::int64_t levels = 0;
    for (const Json& row : later)
        levels += *row["Level"].AsInteger();
    EXPECT_GT(levels, level);

    // Seeded once: a restart with another count keeps the same residents.
    StartServer({.residents = 5});
    ada.client = Connect();
    ada.client->LoginWithDevice();
    // Still 30 although the restart asked for 5.
    EXPECT_EQ(Page(ada, "WorldWide", 0)[0]["Rank"].AsInteger(), 30);
    EXPECT_EQ(server->GetContext().boards->Residents().size(), 30U);
}

TEST_P(LeaderboardTest, AnotherInstanceOnTheSameDatabaseFollowsTheChanges)
{
    const std::unique_ptr<Server> other = StartInstance();
    ASSERT_TRUE(other);
    // Built by hand because `Join` connects to the fixture's own server, and this player must ask
    // the other instance.
    Player watcher{ConnectTo(*other, "127.0.0.2"), ""};
    watcher.id = watcher.client->LoginWithDevice();

    Player ada = Join("Ada");
    Post(ada, "WorldWide", 700);
    // The other instance hears of the write only through the change table, which it reads on its own.
    bool seen = false;
    // Tries up to fifty times with 50 ms between, about two and a half seconds of waiting, since
    // the change arrives with a delay.
    for (int attempt = 0; attempt < 50 && !seen; ++attempt) {
        const Json::Array rows = Page(watcher, "WorldWide", 0);
        // Row 0 is the watcher's own, so Ada can appear in row 1 at the earliest. The size and the
        // text are checked before they are used, because early pages hold only the watcher.
        seen = rows.size() >= 2 && rows[1]["Name"].AsText() && *rows[1]["Name"].AsText() == "Ada";
        if (!seen)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(seen);
    watcher.client.reset();
}

} // namespace
} // namespace quorvel::server
