#include "app/App.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/local/LocalAnalytics.h"
#include "services/VantorBridge.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Player.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

// The live services of the game on a quorvel-server of its own: remote values set by the operator, and the analytics
// events of a whole journey through a kill of the server and its restart on the same world.

namespace quorvel {
namespace {

using namespace std::chrono_literals;

class ServicesOnServerTest : public testing::Test {
protected:
    Device Launch() { return Device({.engine = OnDevice(data.Path()), .server = server.Url()}); }

    /// The server's restart and the spool's sending take real time, however fast the game's clock runs.
    static constexpr std::chrono::seconds Patience = 60s;

    static std::size_t Spooled()
    {
        const auto analytics = std::dynamic_pointer_cast<LocalAnalytics>(Platform().analytics);
        return analytics ? analytics->Spooled() : 0;
    }

    static std::int64_t RemoteValue(Player& player, const std::string& key)
    {
        player.WaitUntil([] { return VantorBridge::Instance() && VantorBridge::Instance()->IsFirstFetchCompleted(); },
                         "the first fetch of remote values ends");
        return ServiceE().FBGetRemoteConfigData(key).LongValue;
    }

    /// What `quorvel-server events` prints: each name and its count.
    std::map<std::string, int> Events() const
    {
        std::map<std::string, int> counts;
        std::istringstream lines(server.Command({"events"}));
        std::string name;
        for (int count = 0; lines >> name >> count;)
            counts[name] = count;
        return counts;
    }

    TempFolder world;
    ServerProcess server{world.Path()};
    TempFolder data;
};

TEST_F(ServicesOnServerTest, ARemoteValueSetByTheOperatorIsSeenAtTheNextFetchAndKeptAcrossARestartWithTheServerDown)
{
    server.Command({"config", "set", "tournament_enable", "0"});
    server.Start();
    {
        Device device = Launch();
        Player player(device);
        EXPECT_EQ(RemoteValue(player, "tournament_enable"), 0);
        server.Command({"config", "set", "tournament_enable", "1"});
        EXPECT_EQ(server.Command({"config", "get", "tournament_enable"}), "1\n");
        player.GetDevice().Wait(1);
        EXPECT_EQ(ServiceE().FBGetRemoteConfigData("tournament_enable").LongValue, 0) << "until the next fetch";
    }
    {
        Device device = Launch();
        Player player(device);
        EXPECT_EQ(RemoteValue(player, "tournament_enable"), 1) << "the next fetch, at the next start";
    }
    server.Kill();
    Device device = Launch();
    Player player(device);
    player.GetDevice().Wait(3);
    EXPECT_EQ(ServiceE().FBGetRemoteConfigData("tournament_enable").LongValue, 1) << "kept with the server down";
}

TEST_F(ServicesOnServerTest, TheJourneyPlaysOnThroughAKillOfTheServerAndEveryEventArrivesOnce)
{
    server.Start();
    {
        Device device = Launch();
        Player player(device);
        PlayLevels(player, 6);
        WaitReally(
            player, [] { return Spooled() == 0; }, "the first levels' events reach the server", Patience);
        const int before = Events().at("START_GAME");

        server.Kill();
        PlayLevels(player, 6);
        player.Tap("Next");
        player.GetDevice().Wait(3);
        EXPECT_GT(Spooled(), 0u) << "the events wait while the server is away";
        EXPECT_EQ(UserProfile::Instance()->HighestLevel(), 13) << "the game plays on";

        server.Start();
        PlayTheFirstDailyPuzzle(player);
        WaitReally(
            player, [] { return Spooled() == 0; }, "the spooled events reach the server once it is back", Patience);
        EXPECT_GE(before, 6);
    }
    const std::map<std::string, int> events = Events();
    // "Next" starts level 13 before the player goes home for the daily puzzle.
    EXPECT_EQ(events.at("START_GAME"), 13) << "each once, none lost";
    EXPECT_EQ(events.at("GAME_OVER"), 12);
    EXPECT_EQ(events.at("START_DAILY_CHALLENGE"), 1);
    EXPECT_EQ(events.at("END_DAILY_CHALLENGE"), 1);
    EXPECT_GT(events.at("screen_view"), 0);
    EXPECT_GT(events.at("select_content"), 0);
}

} // namespace
} // namespace quorvel
