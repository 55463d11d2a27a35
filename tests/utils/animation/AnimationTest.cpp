/*
 * Runs delayed calls, waits and stock animations on the engine's simulated time and checks what is
 * left after given spans. Tweens belong to an owner object, so killing the owner's tweens also
 * drops its pending calls. The pool test follows objects from the active to the inactive list.
 */
#include "engine/core/Faults.h"
#include "support/EngineTest.h"
#include "utils/animation/AnimTemplates.h"
#include "utils/animation/TweenUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace TweenUtils;
using ::testing::ElementsAre;
using ::testing::SizeIs;
using ::testing::StartsWith;
using AnimationTest = EngineTest;

TEST_F(AnimationTest, ADelayedCallDiesWithItsOwnersTweensAndLogsWhatItThrows)
{
    const auto jam = [] { throw std::runtime_error("jammed"); };
    DOAction(owner, 0.1f, jam);
    // KillTweens runs before the second call is scheduled and returns the owner, so just the first
    // call is dropped and one fault remains.
    DOAction(KillTweens(owner), 0.1f, jam);
    RunFor(1);
    EXPECT_THAT(Faults::Take(), SizeIs(1));
    EXPECT_THAT(Logged(Log::Channel::Error).at(0),
                StartsWith("<b>[Error]</b> [TweenUtils] OnComplete Error, exception:\n"));
}

TEST_F(AnimationTest, WaitingEndsOnceWhenTheFlagIsRaisedOrMissing)
{
    std::vector<int> calls;
    const auto flag = std::make_shared<Wrapper<bool>>();
    DOWaitUntil(owner, flag, [&] { calls.push_back(1); });
    DOWaitUntil(owner, std::shared_ptr<Wrapper<bool>>(), [&] { calls.push_back(2); });
    RunFor(3);
    flag->Value = true;
    RunFor(3);
    // The missing flag ends its wait during the first three seconds, the real one after being
    // raised, hence 2 before 1.
    EXPECT_THAT(calls, ElementsAre(2, 1));
    // A finished wait must let go of its share of the flag.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(AnimationTest, StockAnimationsEndWhereTheyShould)
{
    SceneObject& gift = Scene::Root().AddChild("Gift");
    AnimTemplates::OpenGiftRewardAnim(gift, 10, 2);
    RunFor(1);
    EXPECT_NEAR(gift.AnchoredPosition().y, 110, 8);
    RunFor(1);
    AnimTemplates::AnimatePing(gift, 5);
    Step(6);
    EXPECT_NEAR(gift.LocalScale().x, 1, 0.01f);
    RunFor(1);
    EXPECT_EQ(gift.LocalScale().x, 2);
    // The height is still the 10 given to the gift animation; the ping leaves it alone.
    EXPECT_EQ(gift.AnchoredPosition().y, 10);
    AnimTemplates::Disable_ZoomOut(gift, gift);
    RunFor(1);
    EXPECT_FALSE(gift.IsActiveSelf());
    // Switched off, the object has its normal scale back, ready to be shown again.
    EXPECT_EQ(gift.LocalScale().x, 1);
}

TEST_F(AnimationTest, RewardsFlyUpInARowAndGoBackToTheirPools)
{
    SceneObject& layer = Scene::Root().AddChild("Layer");
    const auto buildItem = [](SceneObject& item) {
        item.Add<RewardFlyItem>(item.AddChild<Image>("Icon"), item.AddChild<TextLabel>("Text"),
                                item.Add<CanvasGroup>());
    };
    SimplePoolManager<RewardFlyItem> items(buildItem, layer);
    SimplePoolManager<> bursts([](SceneObject&) {}, layer);
    const RewardEntry reward{{Sprite::Solid()}, "x5"};
    AnimTemplates::SpawnMultiFlyUpItems(owner, {reward, reward, reward}, {1, 0}, 1.2f, items, bursts);

    // Rewards start one after another: two are out after 0.2 seconds, the third by 0.4.
    RunFor(0.2f);
    EXPECT_THAT(items.ActiveItems, SizeIs(2));
    RunFor(0.2f);
    ASSERT_THAT(items.ActiveItems, SizeIs(3));
    // Three places 1.2 apart around x = 1 are -0.2, 1 and 2.2.
    EXPECT_NEAR(items.ActiveItems[0]->Object().Position().x, -0.2f, 1e-5f);
    EXPECT_NEAR(bursts.ActiveItems[2]->Position().x, 2.2f, 1e-5f);
    RunFor(1.4f);
    EXPECT_THAT(items.DeactiveItems, SizeIs(3));
    // Bursts outlive their items: all are still out at 1.8 seconds and back by 2.5.
    EXPECT_THAT(bursts.ActiveItems, SizeIs(3));
    RunFor(0.7f);
    EXPECT_THAT(bursts.DeactiveItems, SizeIs(3));
}

} // namespace
} // namespace quorvel::CustomUtils
