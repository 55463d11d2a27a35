/*
 * Exercises small interface helpers on a test canvas: a component that switches named states, a
 * fill bar, a toggle tied to a stored flag, scroll positions and a black overlay. Each test builds
 * its objects, acts on them, and reads the result back from the objects or the stored preferences.
 */
#include "utils/widgets/WidgetUtils.h"

#include "engine/input/PointerHandler.h"
#include "engine/storage/Preferences.h"
#include "support/PointerTest.h"
#include "utils/debug/CheatUtils.h"
#include "utils/widgets/FillAmountUsingRightRectTransform.h"
#include "utils/widgets/StateChanger.h"

namespace quorvel::CustomUtils {
namespace {

using WidgetUtilsTest = PointerTest;

TEST_F(WidgetUtilsTest, TheFirstStateOfAKeyIsAppliedAndStepsThatCannotActAreSkipped)
{
    SceneObject& title = canvas->AddChild("Title").SetActive(false);
    auto& changer = canvas->Add<StateChanger>();
    // The key "Gold" appears twice. The second state would switch the title off again, so its
    // staying active shows that only the first one ran. Two steps of the first state have no
    // effect: the title has no graphic to colour, and "Explode" is no known type.
    changer.States = {{"Gold",
                       {{.Main = title, .Type = "SetGraphicColor"},
                        {.Type = "Explode"},
                        {.Main = title, .Type = "SetActive", .BoolValue = true},
                        {.Main = title, .PickedType = StateChangeTypeSelect::SetAnchoredPositionY, .FloatValue = 40}}},
                      {"Gold", {{.Main = title, .Type = "SetActive"}}}};
    changer.States[0].ManualValidate();
    // A key without a state leaves everything as it was.
    changer.SetState("Silver");
    EXPECT_FALSE(title.IsActiveSelf());
    changer.SetState("Gold");
    EXPECT_TRUE(title.IsActiveSelf());
    EXPECT_EQ(title.AnchoredPosition(), (Vec2{0, 40}));
    EXPECT_EQ(changer.States[0].StateFunctions[1].Name, "Not defined");
    EXPECT_EQ(changer.States[0].StateFunctions[3].Name, "Title.SetAnchoredPositionY(40)");
}

TEST_F(WidgetUtilsTest, ABarClampsItsEdgeButNotItsAmount)
{
    auto& bar = canvas->AddChild().Fill().Add<FillAmountUsingRightRectTransform>(300, 0);
    // On a width of 300, an amount of 0.25 leaves 300 * 0.75 = 225 free on the right. At 1.5 the
    // edge stops at 0, but the amount reads back as 1.5.
    for (const auto& [amount, right] : {std::pair{0.25f, 225.f}, {1.5f, 0.f}}) {
        bar.SetFillAmount(amount);
        EXPECT_EQ(bar.Object().Offsets().right, right);
        EXPECT_EQ(bar.FillAmount(), amount);
    }
}

TEST_F(WidgetUtilsTest, ALinkedToggleShowsAndStoresItsFlag)
{
    Preferences::SetInt("Sound", 1);
    Toggle& toggle = ToggleExtension::LinkWithPlayerPref(canvas->AddChild<Toggle>("Sound"), PlayerPrefBool("Sound"));
    EXPECT_TRUE(toggle.IsOn());
    toggle.Click();
    // The fallback of -1 tells a stored 0 apart from a missing entry.
    EXPECT_EQ(Preferences::GetInt("Sound", -1), 0);
}

TEST_F(WidgetUtilsTest, CentringAnItemStopsAtTheEnds)
{
    auto& view = canvas->AddChild().SetSizeDelta({100, 1000}).Add<ScrollView>();
    view.Content().SetSizeDelta({0, 3000});
    // Content of 3000 in a view of 1000 can scroll by 2000. Centring 1500 puts the view's top at
    // 1000, halfway; 1 is the top end.
    EXPECT_EQ(ScrollRectUtils::GetItemCenterNormalizeVertical(view, -1500), 0.5f);
    EXPECT_EQ(ScrollRectUtils::GetItemCenterNormalizeVertical(view, -100), 1);
    view.Content().SetSizeDelta({0, 1000});
    // Content as tall as the view leaves no distance to divide by, so the result is set to the
    // top.
    EXPECT_EQ(ScrollRectUtils::GetItemCenterNormalizeVertical(view, -500), 1);
}

TEST_F(WidgetUtilsTest, TheBlackOverlayLetsThePointerThroughAndClosesByItsButton)
{
    CheatUtils::CreateBlackCanvas();
    // The Ref becomes empty once its object is destroyed, which the last check relies on.
    const Ref<SceneObject> background = Scene::Root().Find("BG");
    EXPECT_FALSE(HitTest({0, 0}));
    Tap(background->Find("Button")->WorldRect().Center());
    EXPECT_FALSE(background);
}

} // namespace
} // namespace quorvel::CustomUtils
