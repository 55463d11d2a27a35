/*
 * Checks the gift for new players from the offer to the payment, both as the plain popup that
 * comes through the function queue and as the iOS 14 question that ties the amount to tracking.
 * The fixture binds its own tracking port, which queues the plain popup on request and logs
 * prompts and reported actions. Each test compares the coin balance before and after, and a
 * preference marks the gift as taken.
 */
#include "app/screens/HomeScreenTest.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/ports/PermissionTrackingPort.h"
#include "ui/framework/LoosePopup.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/rewards/UIFirstTimeReward.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Offers the plain gift through the queue, as the tracking-permission feature does in most of its test cells.
struct Tracking : Lifetime, PermissionTrackingPort {
    void HandleLoadRewardFirstTime() override
    {
        // Queued rather than opened at once, so flows queued later wait until the gift is done.
        SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::FirstTimeReward,
                                                      [] { UIWrapper::OpenUI(UIType::UIFirstTimeReward); });
    }
    // Goes into the same list as the reported actions, so a test can check whether the prompt came
    // before or after a given one.
    void HandleShowPopupNativeiOS14PT() override { actions.emplace_back("device prompt"); }
    void TrackingAction(const std::string& action) override { actions.push_back(action); }

    std::vector<std::string> actions;
};

class FirstTimeRewardTest : public HomeScreenTest {
protected:
    // Runs after the base fixture is set up and the tracking member is built, so the port is bound
    // to a finished object.
    FirstTimeRewardTest() { Bind<PermissionTrackingPort>(tracking); }

    // 1 once the gift is taken; a test sets it back to 0 to offer the gift anew.
    static int Marked() { return Preferences::GetInt(PlayerPrefKey::FirstTimeReward); }

    /// The second tap comes once the buttons' own guard against a double tap has lapsed.
    void TapTwice(std::string_view target)
    {
        device.Wait(1);
        // The place is noted before the first tap and used for both, since the button may be gone
        // by the second, which then lands on whatever is there.
        const auto seen = Sight().Find(target);
        ASSERT_TRUE(seen) << target;
        player.TapAt(seen->Point);
        device.Wait(0.4f);
        player.TapAt(seen->Point);
    }

    Tracking tracking;
};

TEST_F(FirstTimeRewardTest, TwoTapsPayOnceAsTheCoinsArriveAndTheQueueGoesOn)
{
    bool nextFlowRan = false;
    Port<PermissionTrackingPort>().HandleLoadRewardFirstTime();
    // Queued behind the gift as a probe: it may run only after the popup has finished.
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::RateGame, [&] { nextFlowRan = true; });
    const int coins = Profile().Coin();

    TapTwice("Collect");
    // Both taps are done, but the coins are still on their way: nothing is paid yet, and the queue
    // still waits.
    EXPECT_EQ(Profile().Coin(), coins);
    EXPECT_FALSE(nextFlowRan);

    device.Wait(3);
    EXPECT_EQ(Profile().Coin(), coins + UIFirstTimeReward::RewardCoins);
    EXPECT_EQ(Marked(), 1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIFirstTimeReward));
    EXPECT_TRUE(nextFlowRan);
    // Taps must work again afterwards, so no input lock may be left over from the flight of the
    // coins.
    EXPECT_EQ(GameSettings::InputLocked, InputType::None);
}

TEST_F(FirstTimeRewardTest, AQuitWhileTheCoinsFlyPaysOnceAndOffersNothingMore)
{
    Port<PermissionTrackingPort>().HandleLoadRewardFirstTime();
    const int coins = Profile().Coin();
    player.Tap("Collect");
    // Straight after the tap, with no wait for the coins to land. The payment must be in the
    // balance all the same, and the mark must keep the popup from returning.
    Relaunch();
    EXPECT_EQ(Profile().Coin(), coins + UIFirstTimeReward::RewardCoins);
    EXPECT_EQ(Marked(), 1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIFirstTimeReward));
}

TEST_F(FirstTimeRewardTest, TheQuestionPaysThriceForTrackingAndOnceWithout)
{
    struct Case {
        const char* name;
        std::vector<std::string_view> taps;
        int coins;
        std::vector<std::string> actions;
    };
    // Agreeing pays 3 × 720 = 2160, even after a first refusal, while refusing twice pays 720.
    // Each target is tapped twice, yet its action is listed once, so a second tap that got through
    // would show in the log as well as in the coins.
    const Case cases[] = {
        {"collect", {"Collect"}, 2160, {"click_agreegift1", "device prompt"}},
        {"declined, then allowed",
         {"NoThanks", "OK"},
         2160,
         {"click_nothankgift1", "Impression_soft1", "device prompt", "click_agreesoft1"}},
        {"declined twice",
         {"NoThanks", "TakeLess"},
         720,
         {"click_nothankgift1", "Impression_soft1", "click_notagreesoft1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark and the log are cleared so that each case starts as a first offer.
        Preferences::SetInt(PlayerPrefKey::FirstTimeReward, 0);
        tracking.actions.clear();
        const int coins = Profile().Coin();
        LoosePopup<UIFirstTimeRewardiOS14>().Show();
        for (const std::string_view target : c.taps)
            TapTwice(target);
        device.Wait(3);
        EXPECT_EQ(Profile().Coin(), coins + c.coins);
        EXPECT_EQ(Marked(), 1);
        EXPECT_EQ(tracking.actions, c.actions);
        EXPECT_FALSE(Sight().Find("Collect"));
    }
}

TEST_F(FirstTimeRewardTest, BothCardsPopInPastTheirSizeAndBack)
{
    Port<PermissionTrackingPort>().HandleLoadRewardFirstTime();
    LoosePopup<UIFirstTimeRewardiOS14>().Show();
    // One card belongs to the queued popup and the other to the loose one. Both are opened before
    // any wait, so the same moments apply to both.
    const std::vector<Ref<SceneObject>> cards = {
        UIWrapper::GetUI(UIType::UIFirstTimeReward, false)->Object().Find("Card"),
        LoosePopup<UIFirstTimeRewardiOS14>().Object().Find("Card")};
    for (const Ref<SceneObject>& card : cards)
        ASSERT_TRUE(card);
    // At 0.3 s the card stands about a tenth over its size, and by 0.45 s it is back at exactly 1.
    device.Wait(0.3f);
    for (const Ref<SceneObject>& card : cards)
        EXPECT_NEAR(card->LocalScale().x, 1.1f, 0.02f);
    device.Wait(0.15f);
    for (const Ref<SceneObject>& card : cards)
        EXPECT_FLOAT_EQ(card->LocalScale().x, 1);
}

} // namespace
} // namespace quorvel
