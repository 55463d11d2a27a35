/*
 * Asks for rewarded ads the way an event screen does, with the whole game running and its house
 * ads behind the port. Each request carries the Lifetime of the screen that asks, and its answer
 * lands in answers: true for an ad watched to its end, false for one left early or not there at
 * all. An ad has to be ready before the request, or the answer is an immediate false.
 */
#include "events/ports/RewardedAdsPort.h"
#include "game/play/GameCore.h"
#include "platform/Platform.h"
#include "platform/local/HouseAds.h"
#include "support/driver/GameTest.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// The event screens' rewarded ads, through the whole game and its house ads.
class EventRewardedAdsTest : public GameTest {
protected:
    EventRewardedAdsTest() : GameTest(Vec2{540, 960}, DateTime{2027, 1, 5, 10}, true) {}

    static RewardedAdsPort& Ads() { return Port<RewardedAdsPort>(); }
    static bool CardShows() { return UIWrapper::IsUIOpening(UIType::HouseAdCard); }

    /// Asks for an ad for the weekly event's doubled gift, and counts its answers.
    void Ask(const Lifetime& screen)
    {
        Ads().ShowRewardedAd(screen, WatchAdsType::Weekly_Event_X2_Reward, "reward_event_alphabee_x2", "weekly",
                             [this](bool rewarded) { answers.push_back(rewarded); });
    }

    void WaitUntilReady()
    {
        player.WaitUntil([] { return Ads().IsRewardedAdReady("reward_event_alphabee_x2"); }, "no ad loaded", 30);
    }

    std::vector<bool> answers;
};

TEST_F(EventRewardedAdsTest, AnAdWatchedToItsEndPaysItsOwnRequestOnceAndOneLeftEarlyDoesNot)
{
    WaitUntilReady();
    const Lifetime screen;
    Ask(screen);
    player.WaitUntil([] { return CardShows(); }, "the ad did not show");
    EXPECT_EQ(GameCore::Instance()->CurrentWatchAdsType, WatchAdsType::Weekly_Event_X2_Reward);
    EXPECT_TRUE(answers.empty()) << "nothing before the ad has ended";
    // One second past the ad's length, so that Close comes after the reward is earned.
    device.Wait(HouseAds::RewardedSeconds + 1);
    player.Tap("Close");
    device.Wait(1);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The first ad has been used up, so the second request waits for another to load.
    WaitUntilReady();
    Ask(screen);
    player.WaitUntil([] { return CardShows(); }, "the second ad did not show");
    // Has to stay shorter than HouseAds::RewardedSeconds to count as leaving early.
    device.Wait(3);
    player.Tap("Close");
    device.Wait(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "left before its end";
}

TEST_F(EventRewardedAdsTest, NoAdAnswersAtOnceAndAScreenThatIsGoneHearsNothing)
{
    // The cast is to a reference, so it throws std::bad_cast if the game runs with other ads.
    dynamic_cast<HouseAds&>(*Platform().ads).Faults().noFill = true;
    device.Wait(3);
    ASSERT_FALSE(Ads().IsRewardedAdReady("reward_event_alphabee_x2"));
    {
        const Lifetime screen;
        // The answer must come within this call, since the screen is gone at the closing brace.
        Ask(screen);
    }
    EXPECT_EQ(answers, std::vector<bool>{false});

    dynamic_cast<HouseAds&>(*Platform().ads).Faults().noFill = false;
    WaitUntilReady();
    {
        // This screen ends while its ad is still showing. The ad then runs to its end and is
        // closed as usual, but answers keeps just the false from before.
        const Lifetime screen;
        Ask(screen);
        player.WaitUntil([] { return CardShows(); }, "the ad did not show");
    }
    device.Wait(HouseAds::RewardedSeconds + 1);
    player.Tap("Close");
    device.Wait(1);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the screen went before the ad ended";
}

} // namespace
} // namespace quorvel
