#include "backend/BackendController.h"
#include "engine/storage/Saves.h"
#include "events/tournament/TournamentConfig.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"
#include "server/db/Analytics.h"
#include "server/db/PlayerData.h"
#include "server/db/Sql.h"
#include "server/db/Tree.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/CloudSave.h"
#include "support/driver/Player.h"
#include "teams/wrapper/TeamFeatureWrapper.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>

// A quit in the very frame after a write keeps it: on the disk, and on the server where it answers: the world in the
// process, and a quorvel-server on loopback.

namespace quorvel {
namespace {

/// With a server of its own, or the world in the process.
class QuitTest : public testing::TestWithParam<bool> {
protected:
    QuitTest()
    {
        if (OnLoopback())
            server.emplace(serverFolder.Path()).Start();
    }

    static bool OnLoopback() { return GetParam(); }

    Device Launch(bool offline = false)
    {
        return Device({.engine = OnDevice(folder.Path()),
                       .offline = offline,
                       .server = server ? std::optional(server->Url()) : std::nullopt});
    }

    /// The server's own database, as the operator's commands open it.
    std::unique_ptr<server::db::Database> World()
    {
        auto opened = server::db::Open(((OnLoopback() ? serverFolder : folder).Path() / "world.sqlite3").string());
        EXPECT_TRUE(opened) << opened.Message();
        return *std::move(opened);
    }

    std::int64_t ServerEvents(const std::string& name)
    {
        std::int64_t count = 0;
        EXPECT_TRUE(World()->Read([&](server::db::Transaction& transaction) -> Status {
            for (const auto& [event, times] : *server::db::EventCounts(transaction))
                if (event == name)
                    count = times;
            return {};
        }));
        return count;
    }

    static bool Lists(const Json& ids, const std::string& id)
    {
        const Json::Array* listed = ids.AsArray();
        return listed && std::ranges::find(*listed, Json(id)) != listed->end();
    }

    /// The team's record as the server holds it.
    Json ServerTeam(const std::string& id)
    {
        std::string value = "null";
        EXPECT_TRUE(World()->Read([&](server::db::Transaction& transaction) -> Status {
            if (auto record = server::db::ReadTreeRecord(transaction, server::db::Kind::Sqlite, "groups/" + id, false);
                record && *record)
                value = **record;
            return {};
        }));
        return Json::Parse(value).ValueOr(Json());
    }

    std::optional<std::int64_t> ServerStatistic(const std::string& player, const std::string& name)
    {
        std::optional<std::int64_t> value;
        EXPECT_TRUE(World()->Read([&](server::db::Transaction& transaction) -> Status {
            if (auto read = server::db::ReadStatistic(transaction, player, name, ""); read)
                value = *read;
            return {};
        }));
        return value;
    }

    std::string SpoolOnDisk() const
    {
        std::ifstream file(folder.Path() / "AnalyticsSpool.json");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /// Logged in, past the first check of the cloud, and leading a team of its own.
    std::string StartInATeam(Player& player)
    {
        WaitForCloudCheck(player);
        GameE().OnLoginDone();
        WaitReally(
            player, [] { return TeamFeatureWrapper::Instance()->IsInited(); }, "the team user signs in");
        bool created = false;
        TeamFeatureWrapper::Instance()->RequestCreateGroup(
            {.GroupName = "Owls", .GroupDescription = "hoot", .TeamBadge = {2, 1, 0, 3}}, [&] { created = true; });
        WaitReally(
            player, [&] { return created && TeamFeatureWrapper::Instance()->IsInGroup(); }, "the team is made");
        player.GetDevice().Wait(1);
        return TeamFeatureWrapper::Instance()->GetMyGroupId();
    }

    TempFolder serverFolder;
    std::optional<ServerProcess> server;
    TempFolder folder;
};

TEST_P(QuitTest, EachKindOfWriteOfTheLastFrameIsOnTheDiskAndOnTheServer)
{
    std::string me;
    std::string team;
    {
        Device device = Launch();
        Player player(device);
        team = StartInATeam(player);
        me = BackendController::Instance()->GetBackendUserId();
        ASSERT_FALSE(team.empty());
        const Json online = ServerTeam(team);
        ASSERT_EQ(online["onlineMemberIds_v3"][me], Json(1)) << online.Dump();
        ASSERT_TRUE(Lists(online["onlineMemberIds_v2"], me) && Lists(online["onlineMemberIds"], me)) << online.Dump();
        ASSERT_EQ(online["onlineAdminId"], Json(me));

        // All in the frame that quits: the quit's own pause writes the player's going offline in the team.
        Platform().analytics->LogEvent("GAME_OVER", {{"level", 7}});
        ASSERT_TRUE(Saves::Write("LastFrame.json", R"({"Won":7})"));
        // What one won level can give: the server refuses more.
        BackendController::Instance()->PostScoreToTournament(150, TournamentConfig::TournamentLdb,
                                                             std::function<void()>{});
        device.Close();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "AnalyticsSpool.json.new")) << "nothing is left staged";
    EXPECT_THAT(SpoolOnDisk(), testing::HasSubstr("GAME_OVER"));
    std::ifstream save(folder.Path() / "LastFrame.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(save), {}), R"({"Won":7})");

    EXPECT_EQ(ServerEvents("GAME_OVER"), 1);
    EXPECT_EQ(ServerStatistic(me, TournamentConfig::TournamentLdb), 150);
    // All four going-offline writes arrived.
    const Json record = ServerTeam(team);
    EXPECT_TRUE(record["onlineMemberIds_v3"][me].IsNull()) << record.Dump();
    EXPECT_FALSE(Lists(record["onlineMemberIds_v2"], me)) << record.Dump();
    EXPECT_FALSE(Lists(record["onlineMemberIds"], me)) << record.Dump();
    EXPECT_EQ(record["onlineAdminId"], Json(std::string())) << record.Dump();

    // The next run sends the spool again, and the server counts the event once.
    {
        Device device = Launch();
        device.Wait(3);
        device.Close();
    }
    EXPECT_EQ(ServerEvents("GAME_OVER"), 1);
}

TEST_P(QuitTest, OfflineTheLastFrameIsOnTheDiskAndReachesTheServerAtTheNextLaunch)
{
    {
        Device device = Launch(true);
        device.Wait(2);
        Platform().analytics->LogEvent("GAME_OVER", {{"level", 3}});
        device.Close();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "AnalyticsSpool.json.new"));
    EXPECT_THAT(SpoolOnDisk(), testing::HasSubstr("GAME_OVER"));
    {
        Device device = Launch();
        device.Wait(3);
        device.Close();
    }
    EXPECT_EQ(ServerEvents("GAME_OVER"), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, QuitTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "OnLoopback" : "InProcess";
});

} // namespace
} // namespace quorvel
