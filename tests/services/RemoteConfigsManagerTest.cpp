/*
 * Checks when RemoteConfigsManager applies values, fetches and waits, against a scripted service
 * and a host that counts what is applied. The fixture plugs the service into the platform, and
 * Make brings a manager up to its defaults without fetching; a test then calls Run and moves
 * frames or game time. The results are read from service->fetches and host->applied. The platform
 * outlives a test, so the destructor puts a plain RemoteConfig back.
 */
#include "services/sdk/RemoteConfigsManager.h"

#include "FakeHost.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"

namespace quorvel::Zentrel {
namespace {

using Fetched = RemoteConfig::Fetched;
using Status = RemoteConfig::FetchStatus;
using Reason = RemoteConfig::FailureReason;

class RemoteConfigsManagerTest : public EngineTest {
protected:
    RemoteConfigsManagerTest()
    {
        Platform().remoteConfig = service;
        host = &Scene::Root().AddChild<FakeHost>("Host");
    }
    ~RemoteConfigsManagerTest() override { Platform().remoteConfig = std::make_shared<RemoteConfig>(); }

    // Emplacing replaces the manager of an earlier call but keeps the same host and service, so
    // their counts carry over unless the test clears them. Run is left to the test.
    RemoteConfigsManager& Make(int cacheExpired = 3600, int retry = 60)
    {
        manager.emplace(cacheExpired, retry, *host);
        manager->Initialize({{"level_set_id", std::int64_t{0}}, {"user_survey_url", std::string("https://a")}});
        Step(2);
        return *manager;
    }

    std::shared_ptr<ScriptedRemoteConfig> service = std::make_shared<ScriptedRemoteConfig>();
    FakeHost* host = nullptr;
    std::optional<RemoteConfigsManager> manager;
};

TEST_F(RemoteConfigsManagerTest, FirstRunAppliesTheDefaultsThenTheFetchAndRemembersIt)
{
    RemoteConfigsManager& remote = Make();
    EXPECT_TRUE(remote.IsInitialized());
    EXPECT_EQ(host->applied, 1);
    EXPECT_FALSE(remote.IsFirstFetchCompleted());
    EXPECT_EQ(remote.GetValue("user_survey_url").StringValue, "https://a");

    remote.Run();
    Step(4);
    EXPECT_EQ(service->fetches, 1);
    EXPECT_TRUE(remote.IsFirstFetchCompleted());
    EXPECT_TRUE(remote.IsFirstFetchSuccessful());
    EXPECT_EQ(host->applied, 2);
    EXPECT_EQ(Preferences::GetInt(RemoteConfigsManager::KEY_REMOTE_CONFIGS_EXISTED), 1);

    // A later run applies what the earlier one activated, before it fetches anything.
    manager.reset();
    host->applied = 0;
    RemoteConfigsManager& later = Make();
    EXPECT_EQ(host->applied, 1);
    EXPECT_EQ(service->fetches, 1);
    EXPECT_FALSE(later.IsFirstFetchCompleted());
}

TEST_F(RemoteConfigsManagerTest, WaitsOutTheCacheInGameTimeAndStandsStillAtTimeScaleZero)
{
    RemoteConfigsManager& remote = Make(/*cacheExpired=*/10);
    remote.Run();
    Step(4);
    EXPECT_EQ(service->fetches, 1);
    Time::SetScale(0);
    RunFor(20);
    EXPECT_EQ(service->fetches, 1);
    Time::SetScale(1);
    // The 20 seconds at scale 0 count for nothing: after 9 more the 10-second cache still holds,
    // and the last 1.5 make 10.5 and bring the second fetch.
    RunFor(9);
    EXPECT_EQ(service->fetches, 1);
    RunFor(1.5f);
    EXPECT_EQ(service->fetches, 2);
}

TEST_F(RemoteConfigsManagerTest, AFailedFetchAppliesNothingAndWaitsItsRetry)
{
    struct Case {
        Reason reason;
        float wait;
    };
    // The retry passed is 60 in both cases, yet throttling waits 1800. The checks stand on either
    // side of the wait: 58 and 61 seconds for an error, 1798 and 1801 for throttling. The single
    // scripted failure is used up by then, so the second fetch succeeds.
    for (const Case test : {Case{Reason::Error, 60}, Case{Reason::Throttled, 1800}}) {
        manager.reset();
        service->fetches = 0;
        host->applied = 0;
        service->answers = {Fetched{.status = Status::Failure, .reason = test.reason}};
        RemoteConfigsManager& remote = Make(3600, 60);
        remote.Run();
        Step(3);
        EXPECT_EQ(service->fetches, 1);
        EXPECT_EQ(host->applied, 1) << "only the defaults: a failure leaves the values as they were";
        EXPECT_FALSE(remote.IsFirstFetchCompleted());
        RunFor(test.wait - 2);
        EXPECT_EQ(service->fetches, 1);
        RunFor(3);
        EXPECT_EQ(service->fetches, 2);
        EXPECT_TRUE(remote.IsFirstFetchCompleted());
    }
}

TEST_F(RemoteConfigsManagerTest, EachRunAddsALoopThatSharesTheOneStatus)
{
    // Four loops: while a fetch is under way or its cache is fresh, the others wait on the status.
    RemoteConfigsManager& remote = Make(/*cacheExpired=*/5);
    for (int session = 0; session < 4; ++session)
        remote.Run();
    Step(4);
    EXPECT_EQ(service->fetches, 1);
    RunFor(5.5f);
    // Four independent loops would have made eight fetches by now; sharing the status keeps it at
    // one for each cache period.
    EXPECT_EQ(service->fetches, 2);
    EXPECT_EQ(service->activations, 2);
}

TEST_F(RemoteConfigsManagerTest, AfterAFailureEveryLoopThatWaitedFetchesOnWaking)
{
    service->answers = {Fetched{.status = Status::Failure, .reason = Reason::Error}};
    RemoteConfigsManager& remote = Make(3600, 60);
    remote.Run();
    Step(3);
    EXPECT_EQ(service->fetches, 1);
    remote.Run();
    Step(2);
    EXPECT_EQ(service->fetches, 1) << "the second loop waits out the retry beside the first";
    // A failure leaves no fresh cache to hold the second loop back, so both fetch on waking: 1 + 2
    // = 3.
    RunFor(61);
    EXPECT_EQ(service->fetches, 3);
}

} // namespace
} // namespace quorvel::Zentrel
