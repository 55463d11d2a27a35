#include "server/db/PlayerData.h"

#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/boards/Boards.h"
#include "wire/Errors.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>

#include <thread>

namespace quorvel::server {
namespace {

using PlayerDataTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(PlayerDataTest);

TEST_P(PlayerDataTest, UserDataIsTheCallersOwnMergedPerKey)
{
    const auto ada = Connect();
    const auto bob = Connect();
    ada->LoginWithDevice();
    const std::string bobId = bob->LoginWithDevice();

    const auto empty = ada->Call(wire::GetUserData{.Keys = {"GameClassic", "ShopData"}});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Data.empty());

    ASSERT_TRUE(ada->Call(wire::UpdateUserData{.Data = {{"GameClassic", R"({"b": 1, "a": [2]})"}, {"Quest", "q"}}}));
    ASSERT_TRUE(ada->Call(wire::UpdateUserData{.Data = {{"Quest", "r"}}}));
    const auto read = ada->Call(wire::GetUserData{.Keys = {"Quest", "Missing", "GameClassic"}});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Data.size(), 2U);
    EXPECT_EQ(read->Data.begin()->first, "Quest");
    EXPECT_EQ(read->Data.at("Quest"), "r");
    EXPECT_EQ(read->Data.at("GameClassic"), R"({"b": 1, "a": [2]})") << "values are kept verbatim";

    EXPECT_TRUE(bob->Call(wire::GetUserData{.Keys = {"Quest"}})->Data.empty());
    EXPECT_EQ(ada->Call(wire::GetUserData{.Keys = {"Quest"}, .PlayerId = bobId}).Code(), wire::Errors::Forbidden);
}

TEST_P(PlayerDataTest, WritesThatBreakTheRulesChangeNothing)
{
    const auto client = Connect();
    client->LoginWithDevice();
    wire::TextMap eleven;
    for (int key = 0; key < 11; ++key)
        eleven["K" + std::to_string(key)] = "v";
    const struct {
        wire::TextMap data;
        int code;
    } cases[] = {
        {eleven, wire::Errors::BadRequest},
        {{{"Ok", "v"}, {"InboxRewardsData", R"({"Coin":99999})"}}, wire::Errors::Forbidden},
        {{{"Ok", "v"}, {"../x", "v"}}, wire::Errors::BadRequest},
        {{{"Ok", "v"}, {"", "v"}}, wire::Errors::BadRequest},
        {{{"Ok", std::string(wire::Limits::TextBytes + 1, 'x')}}, wire::Errors::BadRequest},
    };
    for (const auto& [data, code] : cases) {
        EXPECT_EQ(client->Call(wire::UpdateUserData{.Data = data}).Code(), code);
        EXPECT_TRUE(client->Call(wire::GetUserData{.Keys = {"Ok", "K0", "InboxRewardsData"}})->Data.empty());
    }
}

TEST_P(PlayerDataTest, AWriteSentAgainIsAnsweredAgainAndAppliedOnce)
{
    const auto client = Connect();
    client->LoginWithDevice();
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}, "same"));
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "2"}}}));
    // The retry of a write whose answer was lost: it must not undo the later write.
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}, "same"));
    EXPECT_EQ(client->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "2");
}

TEST_P(PlayerDataTest, AnswersAreFramedAsTheWireWritesThemAndSentAgainUnchanged)
{
    const auto client = Connect();
    client->LoginWithDevice();
    const auto frame = [](int id, std::string_view operation, std::string_view body, std::string_view writeId) {
        return fmt::format(R"({{"Id":{},"Operation":"{}","WriteId":"{}","Body":{}}})", id, operation, writeId, body);
    };
    const std::string write = R"({"Data":{"A":"é \"1\"","B":"2"}})";
    const std::string first = client->SendRaw(frame(5, "UpdateUserData", write, "again"), 5);
    const std::string again = client->SendRaw(frame(6, "UpdateUserData", write, "again"), 6);
    const std::string read = client->SendRaw(frame(7, "GetUserData", R"({"Keys":["A","B"]})", ""), 7);
    for (const std::string* answer : {&first, &again, &read}) {
        const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(*answer);
        ASSERT_TRUE(decoded && decoded->Answer && !decoded->Answer->Error) << *answer;
        EXPECT_EQ(*answer, wire::Encode(*decoded->Answer));
    }
    const Result<wire::ServerFrame> decoded = wire::DecodeServerFrame(first);
    EXPECT_EQ(again, wire::Encode(wire::Answer{.Id = 6, .Body = decoded->Answer->Body})) << "the kept answer";
    EXPECT_EQ(TestClient::Read<wire::UserData>(read)->Data.at("A"), "é \"1\"");
}

TEST_P(PlayerDataTest, AWriteIdBelongsToOnePlayerAndOneOperation)
{
    const std::string adaDevice = "0123456789abcdef0123456789abcdef";
    const std::string bobDevice = "fedcba9876543210fedcba9876543210";
    const auto client = Connect();
    const std::string bob = client->LoginWithDevice(bobDevice);
    // Logged in as Bob, the socket logs in as Ada, then as Bob again.
    const auto asAda = client->Call(wire::LoginWithDevice{.DeviceId = adaDevice}, "login");
    ASSERT_TRUE(asAda);
    const std::string ada = asAda->PlayerId;
    ASSERT_NE(ada, bob);
    ASSERT_EQ(client->LoginWithDevice(bobDevice), bob);

    // Ada's login sent again with its id: the answer and the socket name the same player.
    const auto again = client->Call(wire::LoginWithDevice{.DeviceId = adaDevice}, "login");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PlayerId, ada);
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"Who", "\"socket\""}}}));
    const auto adaAlone = Connect();
    adaAlone->LoginWithDevice(adaDevice);
    EXPECT_EQ(adaAlone->Call(wire::GetUserData{.Keys = {"Who"}})->Data.at("Who"), "\"socket\"")
        << "the socket is the player its login answered";

    // An id given to one operation answers only that operation.
    ASSERT_TRUE(adaAlone->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}, "once"));
    EXPECT_EQ(adaAlone->Call(wire::UpdateStatistics{.Statistics = {{"WorldWide", 5}}}, "once").Code(),
              wire::Errors::BadRequest);
    EXPECT_TRUE(adaAlone->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}, "once")) << "its own replay still answers";
    // A server function's id belongs to that function alone.
    const Json reset(Json::Object{{"inputValue", ""}, {"Leaderboardname", "User7DaysActive"}});
    ASSERT_TRUE(adaAlone->Call(wire::ExecuteFunction{.FunctionName = "resetTournament", .FunctionParameter = reset},
                               "function"));
    EXPECT_EQ(
        adaAlone->Call(wire::ExecuteFunction{.FunctionName = "resetWordRace", .FunctionParameter = reset}, "function")
            .Code(),
        wire::Errors::BadRequest);
    // An id holding U+0000 would meet another id in a store that ends texts there.
    EXPECT_EQ(adaAlone->Call(wire::UpdateUserData{.Data = {{"A", "3"}}}, std::string("once\0x", 6)).Code(),
              wire::Errors::BadRequest);
    EXPECT_EQ(adaAlone->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "1");

    // A read keeps no id, so the id is still free for a write.
    ASSERT_TRUE(adaAlone->Call(wire::UpdateUserData{.Data = {{"GameClassic", "{}"}}}));
    ASSERT_TRUE(adaAlone->Call(wire::ExecuteFunction{.FunctionName = "getGameClassicData",
                                                     .FunctionParameter = Json(Json::Object{{"PlayerId", ada}})},
                               "read"));
    ASSERT_TRUE(adaAlone->Call(wire::UpdateUserData{.Data = {{"B", "2"}}}, "read"));
    EXPECT_EQ(adaAlone->Call(wire::GetUserData{.Keys = {"B"}})->Data.at("B"), "2");
}

TEST_P(PlayerDataTest, WriteIdsAreKeptADay)
{
    const std::string device = "0123456789abcdef0123456789abcdef";
    const auto client = Connect();
    client->LoginWithDevice(device);
    ASSERT_TRUE(client->Call(wire::UpdateUserData{.Data = {{"A", "1"}}}, "same"));
    clock->Set(clock->Now() + 25 * 3600 * 1000);
    // The instance sweeps on its own, soon after it starts and then every few minutes.
    StartServer();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const auto again = Connect();
    again->LoginWithDevice(device);
    ASSERT_TRUE(again->Call(wire::UpdateUserData{.Data = {{"A", "2"}}}, "same"));
    EXPECT_EQ(again->Call(wire::GetUserData{.Keys = {"A"}})->Data.at("A"), "2") << "a day on, the id is new again";
}

TEST_P(PlayerDataTest, TitleDataHasNoMissingKeysAndNoPlayerWrites)
{
    ASSERT_TRUE(server->GetContext().database->Write([](db::Transaction& transaction) {
        return db::WriteShared(transaction, db::Shared::TitleData, "Shop", R"({"x":1})", true);
    }));
    const auto client = Connect();
    const auto data = client->Call(wire::GetTitleData{.Keys = {"Nothing", "Shop"}});
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Data.size(), 1U);
    EXPECT_EQ(data->Data.at("Shop"), R"({"x":1})");
}

TEST_P(PlayerDataTest, StatisticsKeepTheLastValueForAllTimeAndTheMonth)
{
    const auto client = Connect();
    const std::string player = client->LoginWithDevice();
    ASSERT_TRUE(client->Call(wire::UpdateStatistics{.Statistics = {{"Tournament", 40}, {"Tournament", -3}}}));
    EXPECT_EQ(client->Call(wire::UpdateStatistics{.Statistics = {{"Tournament", std::int64_t{1} << 40}}}).Code(),
              wire::Errors::BadRequest);
    std::optional<std::int64_t> allTime, month;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        allTime = *db::ReadStatistic(transaction, player, "Tournament", "");
        month = *db::ReadStatistic(transaction, player, "Tournament", "2027-01");
        return {};
    }));
    EXPECT_EQ(allTime, -3);
    EXPECT_EQ(month, -3) << "the pinned clock is in January 2027";
}

TEST_P(PlayerDataTest, AStatisticRisesNoFasterThanWonLevelsCanRaiseIt)
{
    const auto client = Connect();
    const std::string player = client->LoginWithDevice();
    const auto post = [&](const std::string& name, std::int64_t value) {
        return client->Call(wire::UpdateStatistics{.Statistics = {{name, value}}});
    };
    const auto held = [&](const std::string& name) {
        std::optional<std::int64_t> value;
        EXPECT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
            value = *db::ReadStatistic(transaction, player, name, "");
            return {};
        }));
        return value;
    };
    // A new player's first post may bring the play of a game begun before this server knew it, as a game that played
    // alone with its own world does, but never more than all of the game's levels give.
    EXPECT_EQ(post("WorldWide", 2147483647).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(post("Monthly", 2147483647).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(post("Tournament", 2147483647).Code(), wire::Errors::BadRequest);
    EXPECT_FALSE(held("WorldWide"));
    {
        const auto elsewhere = Connect();
        elsewhere->LoginWithDevice();
        EXPECT_TRUE(elsewhere->Call(wire::UpdateStatistics{.Statistics = {{"WorldWide", 900'000}}}));
    }
    // From then on, each post brings one won level at most.
    ASSERT_TRUE(post("WorldWide", 1185));
    ASSERT_TRUE(post("Tournament", 212));
    EXPECT_EQ(post("WorldWide", 1185 + 1186).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(post("Tournament", 212 + 213).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(held("WorldWide"), 1185);
    // After a pause of ten seconds, as after levels played while offline, five more levels' worth may come at once.
    clock->Set(clock->Now() + 10'000);
    EXPECT_EQ(post("WorldWide", 1185 + 6 * 1185 + 1).Code(), wire::Errors::BadRequest);
    ASSERT_TRUE(post("WorldWide", 1185 + 6 * 1185));
    // A figure may always fall, as a tournament's does when it starts again; the highest level and the word race's
    // figures are posted once a run, and no level bounds them.
    ASSERT_TRUE(post("Tournament", 0));
    ASSERT_TRUE(post("User7DaysActive", 900));
    ASSERT_TRUE(post("WordRace", 5000));
    EXPECT_EQ(held("Tournament"), 0);
}

TEST_P(PlayerDataTest, OnlyTheBoardsThatTheGameReadsTakePosts)
{
    const auto client = Connect();
    client->LoginWithDevice();
    const struct {
        std::string name;
        bool allowed;
    } cases[] = {
        {"WorldWide", true},      {"Monthly", true},         {"Tournament", true},
        {"WordRace", true},       {"User7DaysActive", true}, {"WordRaceActiveUsers", true},
        {"Europe", true},         {"Oceania_Monthly", true}, {"Atlantis", false},
        {"Europe_Weekly", false}, {"europe", false},         {"_Monthly", false},
    };
    for (const auto& [name, allowed] : cases) {
        const auto posted = client->Call(wire::UpdateStatistics{.Statistics = {{name, 1}}});
        EXPECT_EQ(posted.Code(), allowed ? 0 : wire::Errors::BadRequest) << name;
    }
    // A refused name in a batch refuses the batch: nothing of it is kept.
    EXPECT_FALSE(client->Call(wire::UpdateStatistics{.Statistics = {{"Europe", 9}, {"Atlantis", 9}}}));
    auto& boards = *server->GetContext().boards;
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        EXPECT_EQ(boards.Read("Atlantis", client->Player(), 0, 10, clock->Now(), &transaction).size, 0U);
        EXPECT_EQ(boards.Read("Europe", client->Player(), 0, 10, clock->Now(), &transaction).value, 1);
        return {};
    }));
}

TEST_P(PlayerDataTest, BrokenFramesAreAnsweredAndTheServerGoesOn)
{
    const auto client = Connect();
    const struct {
        std::string frame;
        std::uint64_t id;
        int code;
    } cases[] = {
        {"\x01\xff garbage", 0, wire::Errors::BadRequest},
        {R"({"Id": 7, "Operation": 3})", 7, wire::Errors::BadRequest},
        {std::string(20000, '['), 0, wire::Errors::BadRequest},
        {std::string(wire::Limits::FrameBytes + 1, ' '), 0, wire::Errors::BadRequest},
        {R"({"Id":8,"Operation":"Nope"})", 8, wire::Errors::NotFound},
        {R"({"Id":9,"Operation":"UpdateUserData","Body":{"Data":{"A":"1"}}})", 9, wire::Errors::NotLoggedIn},
    };
    for (const auto& [frame, id, code] : cases) {
        // Over a socket, a frame whose id cannot be read closes its socket, since no answer to it could be paired;
        // the world in the game answers it as the request with no id.
        if (id == 0 && OverSockets())
            continue;
        EXPECT_EQ(TestClient::Read<wire::Nothing>(client->SendRaw(frame, id)).Code(), code) << frame.substr(0, 40);
    }
    EXPECT_FALSE(client->LoginWithDevice().empty());
}

} // namespace
} // namespace quorvel::server
