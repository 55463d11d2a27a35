/*
 * Drives the on-screen coin counter through a simulated device and player, and checks what it
 * shows: the balance, the shop it opens, the sale tag and the advert reports. Two fixtures let the
 * device run before each test body, one of them leaving the counter with no shop to open. Tests
 * raise game and service events or tap by name, then let device time pass, as some effects show
 * only after a wait or a step.
 */
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/ShopItemData.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/coins/CoinEffect.h"
#include "ui/coins/FlyingCoin.h"
#include "ui/ports/ShopPort.h"

namespace quorvel {
namespace {

class CoinCounter : public GameTest {
protected:
    CoinCounter() { device.Wait(5); }
};

class CoinCounterWithoutShop : public GameTest {
protected:
    CoinCounterWithoutShop() : GameTest(std::set<std::string>{"monetization"}) { device.Wait(5); }
};

TEST_F(CoinCounterWithoutShop, FollowsTheBalanceAndSaysWhyThereIsNoShop)
{
    player.Expect("200");
    int arrived = 0;
    // The callback must run once for the whole group: 200 + 35 gives 235, and a second run would
    // give 270.
    CoinEffect::Instance()->StartGroupCoinFly({}, 5, [&] {
        ++arrived;
        UserProfile::Instance()->AddCoin(35, "test", "", 1, 1, false);
    });
    player.Expect("235");
    EXPECT_EQ(arrived, 1);

    player.Tap("Coins");
    player.Expect("The shop is not open yet");
}

TEST_F(CoinCounter, OpensTheShopAndClosesItOnASecondTap)
{
    player.Tap("Coins");
    player.Expect("Remove Ads");
    player.Tap("Coins");
    player.ExpectNo("Remove Ads");
}

TEST_F(CoinCounter, TheSaleTagShowsWhileAnOfferRuns)
{
    struct Shop : ShopPort, Lifetime {
        bool IsAvaiable(const ShopItemData&) const override { return true; }
        DateTime TimeStartBundle(const ShopItemData&) const override { return start; }
        // Read once, when `shop` is built, so the offer keeps one fixed start while the device's
        // clock moves on.
        DateTime start = Time::Now();
    } shop;
    Bind<ShopPort>(shop);
    ServiceE().GetPackages.Add(owner, [] { return std::vector<ShopItemData>{{.Duration = 3}}; });

    GameE().CheckHasSaleInShop();
    device.Wait(4);
    EXPECT_TRUE(Sight().Shows("SALE"));
    // The tag was still up after the wait, so here it is this second check that takes it down, not
    // the passing of time.
    GameE().CheckHasSaleInShop();
    EXPECT_FALSE(Sight().Shows("SALE"));

    GameE().OnHasSaleInShop(2);
    GameE().PlaySaleTagAnim(true);
    player.Expect("SALE");
    player.ExpectNo("SALE");
}

TEST_F(CoinCounter, ReportsWhereARewardedAdWasEarned)
{
    std::vector<std::string> screens;
    ServiceE().TrackEvent.Add(owner, [&](const std::string& name, const auto& parameters) {
        if (name == "TRACK_REWARDED_ADS")
            screens.push_back(parameters.at(0).StringValue);
    });
    const auto earn = [] { ServiceE().OnRewardVideoRewarded("", "", 0); };

    earn();
    GameE().OnGameOverOpen();
    earn();
    // The game-over screen was opened earlier and is not closed, so this also shows that the
    // hint's own source wins over it.
    GameCore::Instance()->CurrentWatchAdsType = WatchAdsType::Watch_Ads_For_Hint;
    earn();
    EXPECT_THAT(screens, testing::ElementsAre("scr_home", "scr_gameover", "bubble_ads"));
}

TEST_F(CoinCounter, TakesTapsAgainWhenACollectionEnds)
{
    struct Collector : ICollectCoin {
        void PlayAnim(SceneObject&, int) override { isAvailable = false; }
        void Finish() { isAvailable = true; }
    };
    auto& flying = Scene::Root().AddChild<FlyingCoin>("FlyingCoin");
    auto& collector = flying.Object().AddChild<Collector>("Collector");
    flying.CollectCoinsType1 = {collector};

    flying.PlayAnim(flying.Object(), 1, 10, FlyingCoinType::StraightFly);
    EXPECT_FALSE(Sight().Find("Coins"));
    collector.Finish();
    // Finish only sets a flag; the counter comes back when the next step sees it.
    device.Step();
    EXPECT_TRUE(Sight().Find("Coins"));
}

TEST_F(CoinCounter, TheLongerOfTwoSalesHoldsTheTagAndANoticeWithNoTimeHidesIt)
{
    GameE().OnHasSaleInShop(100);
    GameE().OnHasSaleInShop(50);
    // At 60 the sale of 50 is over and that of 100 still runs; 45 more makes 105, past both.
    device.Wait(60);
    EXPECT_TRUE(Sight().Shows("SALE")) << "the 100 seconds hold over the later 50";
    device.Wait(45);
    EXPECT_FALSE(Sight().Shows("SALE"));

    GameE().OnHasSaleInShop(30);
    EXPECT_TRUE(Sight().Shows("SALE"));
    // Zero hides the tag at once, though the 30 just announced have not run out.
    GameE().OnHasSaleInShop(0);
    EXPECT_FALSE(Sight().Shows("SALE"));
}

TEST_F(CoinCounter, StandsOverTheShopWhileItIsOpenAndIgnoresTapsWhileInputIsLocked)
{
    const Ref<CoinDisplayState> counter = UIWrapper::GetCoinDisplayState();
    const auto atRest = counter->RaycastCoinSate->SortingOrder;
    player.Tap("Coins");
    player.Expect("Remove Ads");
    EXPECT_EQ(counter->RaycastCoinSate->SortingOrder, 201);
    player.Tap("Coins");
    player.ExpectNo("Remove Ads");
    EXPECT_EQ(counter->RaycastCoinSate->SortingOrder, atRest);

    GameSettings::InputLocked = InputType::Locked;
    counter->OnCoinDisplayClick();
    device.Wait(1);
    EXPECT_FALSE(Sight().Shows("Remove Ads"));
    // The lock is static state, so it is put back; the EXPECT above lets the test reach this line
    // even when it fails.
    GameSettings::InputLocked = InputType::None;
}

} // namespace
} // namespace quorvel
