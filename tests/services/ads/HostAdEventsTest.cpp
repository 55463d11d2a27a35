/*
 * Checks that ad reports are held back from the game until a later frame and then arrive in the
 * order they were made, with or without a network. The fixture subscribes to seven events that
 * write into one shared list, so order shows across interstitial and rewarded reports. Tests make
 * the reports directly, step frames and read the list.
 */
#include "services/ads/HostAdEvents.h"

#include "../FakeHost.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "support/EngineTest.h"

namespace quorvel::Zentrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HostAdEventsTest : public EngineTest {
protected:
    // Members are set up in declaration order: reachability must stay declared above before,
    // because this exchange installs it, and both above host, analytics and events, which are then
    // built with the replacement in place.
    HostAdEventsTest() : before(std::exchange(Platform().reachability, reachability))
    {
        events.evtInterstitialAdShow.Add(owner, [this](auto&, auto&, auto&) { heard.push_back("shown"); });
        events.evtInterstitialAdClosed.Add(owner, [this] { heard.push_back("closed"); });
        events.evtInterstitialAdFailedToLoad.Add(owner, [this](auto&) { heard.push_back("failed to load"); });
        events.evtRewardedAdShow.Add(owner, [this](auto&, auto&, auto&) { heard.push_back("rewarded shown"); });
        events.evtRewardedAdUserEarned.Add(owner, [this](auto&, auto&, auto&) { heard.push_back("earned"); });
        events.evtRewardedAdClosed.Add(owner, [this] { heard.push_back("rewarded closed"); });
        events.evtRewardedAdFailedToLoad.Add(owner, [this](auto&) { heard.push_back("rewarded failed to load"); });
    }

    // The platform's services outlive the fixture, so the old one goes back for later tests.
    ~HostAdEventsTest() override { Platform().reachability = before; }

    std::shared_ptr<LocalReachability> reachability = std::make_shared<LocalReachability>();
    std::shared_ptr<Reachability> before;
    FakeHost& host = Scene::Root().AddChild<FakeHost>("Host");
    AnalyticsManager analytics{1800, host};
    // Built from host and analytics, so it must stay declared below them.
    HostAdEvents events{host, analytics};
    std::vector<std::string> heard;
};

TEST_F(HostAdEventsTest, ReportsReachTheGameInTheOrderTheyWereMadeInALaterFrame)
{
    // The rewarded reports come first on purpose: delivery sorted by kind, interstitials first,
    // would fail the comparison.
    events.OnRewardedAdShow("reward_coinshop", "rewarded", "house");
    events.OnRewardedAdUserEarned("reward_coinshop", "rewarded", "house", 0);
    events.OnRewardedAdClosed("reward_coinshop", "rewarded");
    events.OnInterstitialAdShow("inter_actionphase_normal", "inter", "house", 0);
    events.OnInterstitialAdClosed("inter_actionphase_normal", "inter");
    EXPECT_THAT(heard, IsEmpty()) << "nothing inside the call that made it";
    Step(2);
    EXPECT_THAT(heard, ElementsAre("rewarded shown", "earned", "rewarded closed", "shown", "closed"));
}

TEST_F(HostAdEventsTest, FailedLoadsAreHeardOfflineToo)
{
    reachability->SetReachable(false);
    events.OnInterstitialAdFailedToLoad("inter", "No network");
    events.OnRewardedAdFailedToLoad("rewarded", "No network");
    Step(2);
    EXPECT_THAT(heard, ElementsAre("failed to load", "rewarded failed to load"));
}

} // namespace
} // namespace quorvel::Zentrel
