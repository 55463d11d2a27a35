/*
 * Runs the animated widgets on the test clock and checks their state partway, at the end and after
 * clean-up. Most tests build one widget under the scene root, start a motion with a callback that
 * counts, and call RunFor with times just short of and just past the moment of interest. What a
 * motion leaves behind is judged by child counts, active flags and the final text, scale or
 * colour.
 */
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "support/EngineTest.h"
#include "theme/Sprites.h"
#include "ui/coins/CoinIncrease.h"
#include "ui/rewards/IconPositionDataManager.h"
#include "ui/rewards/RewardBox.h"
#include "ui/rewards/UIBubbleMiniReward.h"
#include "ui/rewards/effects/RewardItemEffect.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/widgets/motion/CurveMoveFixedPos.h"
#include "ui/widgets/motion/ShowAnimations.h"
#include "ui/widgets/motion/SpinGroup.h"

namespace quorvel {
namespace {

using Motion = EngineTest;

TEST_F(Motion, AReelSettlesOnItsDigit)
{
    SceneObject& reel = Scene::Root().AddChild("Reel");
    std::array<Ref<TextLabel>, 3> labels;
    for (auto& label : labels)
        label = reel.AddChild<TextLabel>("Digit");
    auto& spin = reel.Add<SpinGroup>(labels);

    // The same reel spins on from digit to digit, so each spin starts where the last one stopped,
    // including the way from 7 to 0.
    for (const int digit : {7, 0, 1, 9}) {
        spin.Spin(0, digit, 1.2f);
        ASSERT_TRUE(RunUntil([&] { return !spin.IsActive(); }));
        // The labels move, so the one that ends in the middle is not known beforehand; the label
        // nearest to y = 0 is taken.
        const auto middle =
            std::ranges::min(labels, {}, [](const auto& label) { return std::abs(label->Object().LocalPosition().y); });
        EXPECT_EQ(middle->Text(), std::to_string(digit));
        EXPECT_NEAR(middle->Object().LocalPosition().y, 0, 0.1f);
    }
}

TEST_F(Motion, ACounterEndsOnTheLastValueThatItWasGiven)
{
    auto& label = Scene::Root().AddChild<TextLabel>("Coins");
    auto& counter = label.Object().Add<CoinIncrease>();
    counter.SetValueInstant(200);
    counter.ChangeValue(100, 1);
    RunFor(0.5f);
    // Halfway from 200 to 100 is 150; the margin of 3 allows for the length of a step.
    EXPECT_NEAR(counter.Cur(), 150, 3);
    RunFor(0.6f);
    EXPECT_EQ(label.Text(), "+100");

    // No time passes between the two calls, so the second must replace the first; if the change to
    // 0 won, the label would read "+0".
    counter.ChangeValue(0, 1);
    counter.ChangeValue(100, 1);
    RunFor(1.1f);
    EXPECT_EQ(label.Text(), "+100");
}

TEST_F(Motion, AZoomingCounterSwellsTowardHalfAgainWhileItCountsAndShrinksBackAtOneAPerSecond)
{
    auto& label = Scene::Root().AddChild<TextLabel>("Coins");
    auto& counter = label.Object().Add<CoinIncrease>();
    counter.UseZoom = true;
    counter.SetValueInstant(0);
    counter.ChangeValue(1000, 2);
    RunFor(1);
    // 1.5 - 0.5 e^(-t/2) after t seconds of counting.
    EXPECT_NEAR(label.Object().LocalScale().x, 1.197f, 0.01f);
    RunFor(1.1f);
    EXPECT_EQ(label.Text(), "+1000");
    // After the 2 s of counting the scale is near 1.5 - 0.5 / e = 1.32, and it has since begun to
    // shrink. Another 0.1 s takes 0.1 off, and after 0.5 s more it rests at exactly 1 instead of
    // passing below.
    const float swollen = label.Object().LocalScale().x;
    EXPECT_GT(swollen, 1.1f);
    RunFor(0.1f);
    EXPECT_NEAR(label.Object().LocalScale().x, swollen - 0.1f, 0.02f);
    RunFor(0.5f);
    EXPECT_EQ(label.Object().LocalScale().x, 1);
}

TEST_F(Motion, AFadingInPictureKeepsItsColourInBytesAndComesBackOpaqueInASecond)
{
    // Inactive while its parts are added, so that SetActive(true) is what starts the fade; the
    // alpha must read 0 at once, before a step.
    SceneObject& picture = Scene::Root().AddChild("Picture").SetActive(false);
    picture.Add<Image>().Tint = {0.5f, 0.2f, 1.7f, 0.3f};
    picture.Add<FadeInEnable>();
    picture.SetActive(true);
    const Image& image = *picture.Get<Image>();
    EXPECT_EQ(image.Tint.a, 0);
    RunFor(1.05f);
    // 127.5 goes to the even 128; above 1 is held at 1; the alpha ends at 1.
    EXPECT_FLOAT_EQ(image.Tint.r, 128.f / 255);
    EXPECT_FLOAT_EQ(image.Tint.g, 51.f / 255);
    EXPECT_FLOAT_EQ(image.Tint.b, 1);
    EXPECT_FLOAT_EQ(image.Tint.a, 1);
}

TEST_F(Motion, ACounterWritesItsNumberInPlainDecimal)
{
    auto& label = Scene::Root().AddChild<TextLabel>("Coins");
    auto& counter = label.Object().Add<CoinIncrease>();
    counter.UsePlus = false;
    counter.SetValueInstant(1240);
    EXPECT_EQ(label.Text(), "1240");
    // Seven digits, to catch grouping marks or an exponent in the text.
    counter.ChangeValue(1234567, 1);
    RunFor(1.1f);
    EXPECT_EQ(label.Text(), "1234567");
    counter.UsePlus = true;
    counter.SetValueInstant(999);
    EXPECT_EQ(label.Text(), "+999");
}

TEST_F(Motion, AConvoyCallsBackWhenItsLastHasArrived)
{
    // Makes an unnamed object at a position, used both for the three travellers and for the three
    // points of the path.
    const auto at = [](Vec2 position) { return Ref(Scene::Root().AddChild().SetPosition(position)); };
    const std::vector convoy{at({}), at({}), at({})};
    auto& mover =
        Scene::Root().AddChild<CurveMoveFixedPos>("Mover", convoy, std::array{at({0, 0}), at({1, 4}), at({2, 0})});
    int arrived = 0;
    mover.StartMove([&] { ++arrived; });
    RunFor(0.6f);
    // The first traveller has arrived and is switched off, but the callback waits for the last
    // one, which gets there by 0.9 s.
    EXPECT_FALSE(convoy[0]->IsActive());
    EXPECT_EQ(arrived, 0);
    RunFor(0.3f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(Motion, AtMostFiveIconsFlyToAnEventButtonAndNothingIsLeft)
{
    SceneObject& button =
        Scene::Root().AddChild<CanvasScaler>("Canvas").Object().AddChild("Button").Place(Anchor::Left);
    auto& flyer = Scene::Root().AddChild<UIEventRewardFlyItemController>("Flyer");
    int landed = 0;
    int ended = 0;
    // 40 points still send five icons, so the landing callback counts 5 while the end callback
    // comes once, between 1.6 s and 1.9 s. The icons are children of the button, hence the child
    // count at the end.
    flyer.AnimateFlyMiniItems(
        {{theme::Emoji::Trophy()}}, 40, button.Position(), button, "", [&] { ++landed; }, [&] { ++ended; });
    RunFor(1.6f);
    EXPECT_EQ(ended, 0);
    RunFor(0.3f);
    EXPECT_EQ(landed, 5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(button.ChildCount(), 0);
}

TEST_F(Motion, NoPointsFlyNoIconYetRiseAsPlusNoughtAndALongTextStandsFurtherOut)
{
    SceneObject& button =
        Scene::Root().AddChild<CanvasScaler>("Canvas").Object().AddChild("Button").Place(Anchor::Left);
    auto& flyer = Scene::Root().AddChild<UIEventRewardFlyItemController>("Flyer");
    int ended = 0;
    // Beside the button, on the side of the controller, and above the icons' start.
    const auto textOut = [&](const std::string& custom) {
        // With 0 points no icon flies, so the single child is the text. The end callback is passed
        // in yet must stay uncalled, as the last check of this test shows.
        flyer.AnimateFlyMiniItems({{theme::Emoji::Trophy()}}, 0, button.Position(), button, custom, {},
                                  [&] { ++ended; });
        const std::vector<Ref<TextLabel>> labels = button.GetAllInChildren<TextLabel>();
        EXPECT_EQ(button.ChildCount(), 1) << "no icon flies";
        const Ref<TextLabel> label = labels.empty() ? nullptr : labels.front();
        // Without a label an empty pair is returned, so the comparison fails with a message
        // instead of the test following a null reference.
        if (!label)
            return std::pair<std::string, float>{};
        const Vec2 at = label->Object().LocalPosition();
        const std::string text = label->Text();
        RunFor(1.2f);
        EXPECT_EQ(button.ChildCount(), 0) << "the text is gone after 1.1 s";
        EXPECT_NEAR(at.y, 50, 0.01f);
        // The sign of x depends on the side the text stands on, so just the distance is compared.
        return std::pair{text, std::abs(at.x)};
    };
    // An empty custom text falls back to the points, "+0", at 300 from the button; "Bonus" is
    // longer and stands at 350.
    EXPECT_EQ(textOut(""), (std::pair<std::string, float>{"+0", 300}));
    EXPECT_EQ(textOut("Bonus"), (std::pair<std::string, float>{"Bonus", 350}));
    EXPECT_EQ(ended, 0);
}

TEST_F(Motion, AFloatingRewardCallsBackOnceAndIsGone)
{
    auto& effect = Scene::Root().AddChild<RewardItemEffect>("Effect");
    int ended = 0;
    effect.ItemEffectFloat(
        {}, RewardType::HINT, 2, [&] { ++ended; }, 2);
    RunFor(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(effect.Object().ChildCount(), 0);
}

TEST_F(Motion, ARewardBubbleReplacesItsItemsAndHidesItself)
{
    using IconPositionDataManager::GetIconTextData;
    auto& bubble = Scene::Root().Instantiate("Bubble", UIBubbleMiniReward::Build);
    bubble.InitItems({GetIconTextData("Hints", 1), GetIconTextData("Bees", 2)});
    // The second list must replace the first: one label is left, not three.
    bubble.InitItems({GetIconTextData("Beetime", 10)});
    const auto labels = bubble.Object().GetAllInChildren<TextLabel>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->Text(), "10mins");

    bubble.SetBubbleAuto();
    // Still shown at 2.9 s and gone by 3.5 s, with no call to hide it.
    RunFor(2.9f);
    EXPECT_TRUE(bubble.Object().IsActive());
    RunFor(0.6f);
    EXPECT_FALSE(bubble.Object().IsActive());
}

TEST_F(Motion, ARewardBoxOpensInTheMiddleAndCanBeReset)
{
    SceneObject& middle = Scene::Root().AddChild("Middle").SetPosition({0, 5});
    auto& box = RewardBox::Build(Scene::Root().AddChild("Box").SetSizeDelta({3, 3}), middle);
    box.Reset();
    // Open is a routine, so the box itself has to run it. Within 0.9 s it reaches the middle at
    // one and a half times its size, and its button no longer takes presses.
    box.StartRoutine(box.Open());
    RunFor(0.9f);
    EXPECT_EQ(box.Object().Position(), middle.Position());
    EXPECT_FLOAT_EQ(box.Object().LocalScale().x, 1.5f);
    EXPECT_FALSE(box.OpenButton->IsInteractable());

    // Reset follows Close with no time between, and the second that runs afterwards would show a
    // close that was still going on through a lower alpha.
    box.Close();
    box.Reset();
    RunFor(1);
    EXPECT_EQ(box.Object().Get<CanvasGroup>()->Alpha, 1);
    EXPECT_TRUE(box.OpenButton->IsInteractable());
}

} // namespace
} // namespace quorvel
