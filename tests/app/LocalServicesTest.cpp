/*
 * Checks the desktop's analytics, remote values and device information against the world in the
 * process. Logged events go into a spool, from there through the platform's backend, and end in
 * the world's database, which the helpers open directly to see what arrived. Tests make delivery
 * fail by launching offline or by replacing the backend, then run frames and look at what is still
 * spooled. The folder outlives each Device, so a new Device in the same test is a relaunch with
 * the stored data.
 */
#include "engine/core/MainThread.h"
#include "platform/Platform.h"
#include "platform/local/LocalAnalytics.h"
#include "platform/local/LocalDeviceInfo.h"
#include "platform/local/LocalReachability.h"
#include "server/db/Analytics.h"
#include "server/db/PlayerData.h"
#include "server/db/Sql.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "wire/Services.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using Counts = std::vector<std::pair<std::string, std::int64_t>>;

/// A server that answers every request with an error of its own.
class FailingBackend final : public Backend {
protected:
    // Replies in a later frame rather than inside the call, as the world does. The reply is moved
    // into the posted action because that runs after Send has returned.
    void Send(const Lifetime& owner, std::string_view, wire::Effect, Json, RawReply reply) override
    {
        ++sent;
        PostToNextFrame(owner, [reply = std::move(reply)] {
            reply(Error{"failed"}, wire::Errors::Make(wire::Errors::Internal, "The server failed"));
        });
    }

public:
    // Requests received, all of them failed; the test of retries bounds it from both sides.
    int sent = 0;
};

/// The services of the desktop on the world in the process, a data folder across launches.
class LocalServicesTest : public testing::Test {
protected:
    Device Launch(bool offline = false)
    {
        // The platform's services alone: the game's own analytics and remote values would mix with the test's.
        return Device({.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1},
                       .offline = offline,
                       .withoutFeatures = {"services"}});
    }

    // Counts frames, where Device::Wait takes seconds; what hangs on a timer of several seconds
    // needs the latter.
    static void Steps(Device& device, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            device.Step();
    }

    /// The world's own database, as the operator's commands open it.
    std::unique_ptr<server::db::Database> World()
    {
        // Each call opens the database anew. Used as World()->Read(...), the connection lives to
        // the end of that statement and is then closed, so none stays open while the game goes on.
        auto opened = server::db::Open((folder.Path() / "world.sqlite3").string());
        EXPECT_TRUE(opened) << opened.Message();
        return *std::move(opened);
    }

    // The result is a list, so its order counts in comparisons: names come alphabetically,
    // GAME_OVER before START_GAME even when it was logged last. Events below keeps the order of
    // logging instead.
    Counts EventCounts()
    {
        Counts counts;
        EXPECT_TRUE(World()->Read([&](server::db::Transaction& transaction) -> Status {
            counts = *server::db::EventCounts(transaction);
            return {};
        }));
        return counts;
    }

    /// Each event that came, by name, as "NAME level=INT:3".
    std::vector<std::string> Events()
    {
        std::vector<std::string> events;
        EXPECT_TRUE(World()->Read([&](server::db::Transaction& transaction) -> Status {
            for (const auto& event : *server::db::ReadEvents(transaction)) {
                std::string line = event.name;
                // Parameters are stored as JSON text and each value is dumped as JSON again, so a
                // string keeps its quotes in the line, as in mode=STRING:"classic".
                for (const auto& parameter : *FromJson<std::vector<wire::AnalyticsParameter>>(event.parameters))
                    line += " " + parameter.Name + "=" + parameter.Type + ":" + parameter.Value.Dump();
                events.push_back(line);
            }
            return {};
        }));
        return events;
    }

    // Puts analytics with the given options in place of those the launch bound, so it has to come
    // after Launch. The platform owns the object, and the reference holds only until something
    // else is bound there.
    static LocalAnalytics& BindAnalytics(LocalAnalytics::Options options)
    {
        auto analytics = std::make_shared<LocalAnalytics>(options);
        Platform().analytics = analytics;
        return *analytics;
    }

    static void SetReachable(bool reachable)
    {
        // The cast is to a reference, so another kind of reachability bound here throws and fails
        // the test instead of leaving the network as it was.
        dynamic_cast<LocalReachability&>(*Platform().reachability).SetReachable(reachable);
    }

    TempFolder folder;
    Lifetime owner;
};

TEST_F(LocalServicesTest, EventsLoggedOfflineAreSpooledAndArriveOnceEachWhenBackOnline)
{
    {
        Device device = Launch(true);
        for (int level = 1; level <= 3; ++level)
            Platform().analytics->LogEvent("START_GAME", {{"level", level}, {"mode", std::string("classic")}});
        // The C++ type picks the type that is sent: a float goes as FLOAT and a 64-bit integer as
        // LONG. The total, 2 to the 40th or 1099511627776, does not fit in 32 bits, so a narrowing
        // on the way would show.
        Platform().analytics->LogEvent("GAME_OVER", {{"time", 1.5F}, {"total", std::int64_t{1} << 40}});
        Steps(device, 30);
    }
    // Nothing reached the server while offline: a game with no network never even starts its world.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "world.sqlite3"));
    {
        Device device = Launch();
        Steps(device, 10);
    }
    EXPECT_EQ(EventCounts(), (Counts{{"GAME_OVER", 1}, {"START_GAME", 3}}));
    EXPECT_THAT(Events(), testing::ElementsAre("START_GAME level=INT:1 mode=STRING:\"classic\"",
                                               "START_GAME level=INT:2 mode=STRING:\"classic\"",
                                               "START_GAME level=INT:3 mode=STRING:\"classic\"",
                                               "GAME_OVER time=FLOAT:1.5 total=LONG:1099511627776"));
    {
        // A third launch would send again whatever the second had left in the spool after
        // delivering it, and the counts would rise.
        Device device = Launch();
        Steps(device, 10);
    }
    EXPECT_EQ(EventCounts(), (Counts{{"GAME_OVER", 1}, {"START_GAME", 3}})) << "an event came twice";
}

TEST_F(LocalServicesTest, OfflineTheSpoolWaitsWithoutAskingInEveryFrameAndSendsOnceTheNetworkIsBack)
{
    Device device = Launch(true);
    Platform().analytics->LogEvent("START_GAME", {{"level", 1}});
    // Lets the launch and the first attempt to send pass, so that the loop below measures only the
    // waiting.
    Steps(device, 3);
    int asking = 0;
    for (int frame = 0; frame < 30; ++frame) {
        device.Step();
        // Looks after each frame whether an action is posted for the next one; a spool that asked
        // in every frame would bring this to 30.
        asking += HasPostedActions() ? 1 : 0;
    }
    EXPECT_LT(asking, 3) << "a frame that has something posted is one that a resting game must wake for";
    SetReachable(true);
    device.Wait(6);
    EXPECT_EQ(EventCounts(), (Counts{{"START_GAME", 1}}));
}

TEST_F(LocalServicesTest, AServerDownOrRefusingKeepsTheEventsUntilItTakesThem)
{
    Device device = Launch();
    // Short waits between tries, so that several fit into the frames run below: at 0.1 to 0.2
    // seconds, about ten at most in sixty frames, which is a second of game time.
    LocalAnalytics& analytics = BindAnalytics({.firstRetry = 0.1, .longestRetry = 0.2});
    // Kept so that the world's backend can be put back once the failures are over.
    const auto server = Platform().backend;
    const auto failing = std::make_shared<FailingBackend>();
    Platform().backend = failing;
    analytics.LogEvent("SCREEN_VIEW", {{"screen_name", std::string("Home")}});
    analytics.LogEvent("SELECT_CONTENT");
    Steps(device, 60);
    EXPECT_EQ(analytics.Spooled(), 2U);
    EXPECT_GT(failing->sent, 1) << "a failed batch is tried again";
    EXPECT_LT(failing->sent, 30) << "a failed batch waits before it is tried again";
    // The default backend fails every request, as a server that is down or does not answer in time.
    Platform().backend = std::make_shared<Backend>();
    Steps(device, 30);
    EXPECT_EQ(analytics.Spooled(), 2U);

    Platform().backend = server;
    // Sixty frames outlast the longest wait of 0.2 seconds, about twelve frames, so a try that was
    // put off during the failures still falls within them.
    Steps(device, 60);
    EXPECT_EQ(analytics.Spooled(), 0U);
    EXPECT_EQ(EventCounts(), (Counts{{"SCREEN_VIEW", 1}, {"SELECT_CONTENT", 1}}));

    // Out of the intake's bounds: dropped at once and said, never spooled to block those after it.
    analytics.LogEvent("bad name");
    // Here the event's name is good and the parameters are not: p is given twice.
    analytics.LogEvent("TWICE", {{"p", 1}, {"p", 2}});
    EXPECT_EQ(analytics.Spooled(), 0U);
    EXPECT_EQ(analytics.Dropped(), 2U);
}

TEST_F(LocalServicesTest, AFullSpoolDropsTheOldest)
{
    {
        Device device = Launch(true);
        // Five events go into room for three, so LEVEL_0 and LEVEL_1 fall out. The launch is
        // offline so that none leaves the spool before it is full.
        LocalAnalytics& analytics = BindAnalytics({.capacity = 3});
        for (int level = 0; level < 5; ++level)
            analytics.LogEvent("LEVEL_" + std::to_string(level));
        EXPECT_EQ(analytics.Spooled(), 3U);
        EXPECT_EQ(analytics.Dropped(), 2U);
        Steps(device, 3);
        SetReachable(true);
        // The spool looks for the network every few seconds.
        device.Wait(6);
        EXPECT_EQ(analytics.Spooled(), 0U);
    }
    EXPECT_EQ(EventCounts(), (Counts{{"LEVEL_2", 1}, {"LEVEL_3", 1}, {"LEVEL_4", 1}}));
}

TEST_F(LocalServicesTest, ARemoteValueSetByTheOperatorIsSeenAtTheNextFetchAndKeptWithTheServerDown)
{
    using Fetched = RemoteConfig::Fetched;
    // Fetches, gives the answer two frames to come, and activates only after a success, so a
    // failed fetch leaves the values in force as they were. Without any answer it returns a
    // default Fetched, and the check before that has already failed the test.
    const auto fetchAndActivate = [&](Device& device) {
        std::optional<Fetched> fetched;
        Platform().remoteConfig->Fetch(owner, std::chrono::seconds(0), [&](Fetched result) { fetched = result; });
        Steps(device, 2);
        EXPECT_TRUE(fetched);
        if (fetched && fetched->status == RemoteConfig::FetchStatus::Success) {
            Platform().remoteConfig->Activate(owner, {});
            device.Step();
        }
        return fetched.value_or(Fetched{});
    };
    {
        Device device = Launch();
        // The default of 0 differs from the authored 1, so reading 1 after the fetch shows that
        // the fetched value goes before the default. No default is given for level_set_id, so its
        // -1 cannot come from here.
        Platform().remoteConfig->SetDefaults(owner,
                                             {{"tournament_enable", std::int64_t{0}}, {"wait", std::int64_t{60}}}, {});
        device.Step();
        EXPECT_EQ(fetchAndActivate(device).status, RemoteConfig::FetchStatus::Success);
        EXPECT_EQ(Platform().remoteConfig->GetValue("tournament_enable").LongValue(), 1) << "authored";
        EXPECT_EQ(Platform().remoteConfig->GetValue("level_set_id").LongValue(), -1) << "the authored values";

        // As the operator sets them; "wait" past the operator's commands, which would refuse it, as a value that
        // an older server let through.
        ASSERT_TRUE(World()->Write([](server::db::Transaction& transaction) -> Status {
            if (Status set = server::db::WriteShared(transaction, server::db::Shared::RemoteValues, "tournament_enable",
                                                     "0", true);
                !set)
                return set;
            return server::db::WriteShared(transaction, server::db::Shared::RemoteValues, "wait", "soon", true);
        }));
        EXPECT_EQ(Platform().remoteConfig->GetValue("tournament_enable").LongValue(), 1) << "before the fetch";
        EXPECT_EQ(fetchAndActivate(device).status, RemoteConfig::FetchStatus::Success);
        EXPECT_EQ(Platform().remoteConfig->GetValue("tournament_enable").LongValue(), 0);
        // The text "soon" is no number, and reading it gives 60, as the default set above, rather
        // than zero.
        EXPECT_EQ(Platform().remoteConfig->GetValue("wait").LongValue(), 60) << "a value that does not read";
        EXPECT_GT(Platform().remoteConfig->FetchTime(), 0);
    }
    // No defaults are set in this launch and nothing can be fetched, so the operator's 0 has to
    // come from what the previous launch kept in the folder.
    Device device = Launch(true);
    EXPECT_EQ(Platform().remoteConfig->GetValue("tournament_enable").LongValue(), 0);
    const Fetched offline = fetchAndActivate(device);
    EXPECT_EQ(offline.status, RemoteConfig::FetchStatus::Failure);
    EXPECT_EQ(offline.reason, RemoteConfig::FailureReason::Error);
    EXPECT_EQ(Platform().remoteConfig->GetValue("tournament_enable").StringValue(), "0");
}

TEST_F(LocalServicesTest, TheDeviceTellsItsRegionSystemAndAnAdvertisingIdOfItsOwnWithTrackingLimited)
{
    // The region is what follows the underscore, in capitals and without encoding or modifier:
    // en_gb gives GB and pt_BR@latin gives BR. A locale with no such part, the code ZZ and a part
    // of three letters all give an empty region.
    const struct {
        std::string locale, region;
    } locales[] = {{"de_DE.UTF-8", "DE"}, {"en_gb", "GB"},     {"pt_BR@latin", "BR"}, {"C", ""},
                   {"POSIX", ""},         {"xx_ZZ.UTF-8", ""}, {"en_GBR", ""}};
    for (const auto& [locale, region] : locales)
        EXPECT_EQ(LocalDeviceInfo::RegionOf(locale), region) << locale;

    std::string first;
    for (int launch = 0; launch < 2; ++launch) {
        Device device = Launch();
        // LC_ALL normally goes before LANG, but an empty one counts as not set, so the region
        // comes from fr_FR.
        const LocalDeviceInfo info({{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}});
        EXPECT_EQ(info.Region(), "FR");
        EXPECT_EQ(info.SystemName(), "Linux");
        EXPECT_FALSE(info.SystemVersion().empty());
        std::optional<DeviceInfo::AdvertisingId> id;
        Platform().device->RequestAdvertisingId(owner, [&](const auto& answer) { id = answer; });
        EXPECT_FALSE(id) << "the answer comes in a later frame";
        device.Step();
        ASSERT_TRUE(id);
        EXPECT_EQ(id->id.size(), 36U);
        EXPECT_FALSE(id->trackingEnabled);
        EXPECT_TRUE(id->error.empty());
        // Each pass destroys its Device, so the second launch can only give the same id if the
        // first one stored it in the folder.
        if (launch == 0)
            first = id->id;
        else
            EXPECT_EQ(id->id, first) << "the id is kept across runs";
    }
}

} // namespace
} // namespace quorvel
