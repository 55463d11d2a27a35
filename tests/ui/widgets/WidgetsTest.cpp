/*
 * Covers small interface widgets one by one: screens that switch others off, reward items, close
 * buttons, layout fitting, page dots, digit counters, timers, warnings and tips. Each test builds
 * its widget under the scene root, sets the public fields it depends on, then calls it directly or
 * raises a GameE() event. Where a result should come at once it is read without a step; where an
 * animation or countdown is involved, RunFor moves the clock first.
 */
#include "engine/canvas/Camera.h"
#include "engine/core/BuildFlags.h"
#include "engine/graphics/Image.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "support/EngineTest.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"
#include "ui/framework/CanvasValidator.h"
#include "ui/widgets/CloseButtonHelper.h"
#include "ui/widgets/DotMenu.h"
#include "ui/widgets/SubViewHelper.h"
#include "ui/widgets/TipsAndTricks.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UIButtonTap.h"
#include "ui/widgets/UIItemReward.h"
#include "ui/widgets/UITimer.h"
#include "ui/widgets/UITimerStyled.h"
#include "ui/widgets/VerticalButtonsController.h"
#include "ui/widgets/layout/BannerAdapters.h"
#include "ui/widgets/layout/ShapeAdapters.h"
#include "ui/widgets/motion/HideAnimations.h"
#include "ui/widgets/motion/ShowAnimations.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using Widgets = EngineTest;

TEST_F(Widgets, AHigherScreenSwitchesTheLowerOnesOffWhileItShows)
{
    auto& canvas = Scene::Root().AddChild<Canvas>("Gameplay");
    canvas.Object().Add<CanvasValidator>(CanvasOpenMask::GAMEPLAY).AllCanvas = {canvas.Object()};
    EXPECT_TRUE(canvas.IsEnabled());

    // Adding the shop's validator is enough to switch the gameplay canvas off, and deactivating
    // the shop brings it back, both without a step.
    auto& shop = Scene::Root().AddChild<CanvasValidator>("Shop", CanvasOpenMask::SHOP);
    EXPECT_FALSE(canvas.IsEnabled());
    shop.Object().SetActive(false);
    EXPECT_TRUE(canvas.IsEnabled());
}

TEST_F(Widgets, ARewardItemShowsAnAmountOnlyWhenThereIsOne)
{
    Ref<UIItemReward> item;
    // Building the piece fills in the reference, so item may be used only after this line.
    UIItemReward::Piece(&item, 100, 40).Build(Scene::Root().AddChild<Canvas>("Canvas").Object());
    item->SetupItemReward(Sprite{}, "5 mins");
    EXPECT_EQ(item->AmountText(), "5 mins");
    // An amount of 0 leaves the old text standing, while 12 is written with a plus sign. The
    // string before it was taken as it is.
    item->SetupItemReward(Sprite{}, 0);
    EXPECT_EQ(item->AmountText(), "5 mins");
    item->SetupItemReward(Sprite{}, 12);
    EXPECT_EQ(item->AmountText(), "+12");
}

TEST_F(Widgets, AnObjectClosedByItsAnimationComesBackWhole)
{
    SceneObject& panel = Scene::Root().AddChild("Panel");
    // The panel carries one animation for hiding and one for showing; the hiding one changes scale
    // and alpha, which the showing one must bring back.
    panel.Add<Disable_ZoomInFadeOut>();
    panel.Add<ZoomOutFadeInEnable>();
    auto& close = Scene::Root().AddChild<CloseButtonHelperExtend>("Close");
    close.ObjectsToClose = {panel};
    // Lets the opening animation finish, so that the close starts from the panel at rest.
    RunFor(0.4f);

    close.Close();
    // Close does not switch the panel off at once: it stays active while the animation plays and
    // is inactive 0.4 s later.
    EXPECT_TRUE(panel.IsActive());
    RunFor(0.4f);
    EXPECT_FALSE(panel.IsActive());

    panel.SetActive(true);
    RunFor(0.4f);
    EXPECT_EQ(panel.LocalScale(), (Vec2{1, 1}));
    EXPECT_EQ(panel.Get<CanvasGroup>()->Alpha, 1);
}

TEST_F(Widgets, LayoutsReachUnderTheBannerOnlyWhileThereIsNone)
{
    auto& scaler = Scene::Root().AddChild<CanvasScaler>("Canvas");
    SceneObject& layer = scaler.Object().AddChild("Layer").Fill();
    layer.Add<SafeAreaCanvas>();
    SceneObject& wheel = Scene::Root().AddChild("Wheel").SetPosition({0, -6});
    Scene::Root().AddChild<CompatibleScript>("Fitter", scaler, std::vector{Ref(wheel)});

    // Refitting twice must give the same place. The wheel moves from -6 to -7.37, and a second fit
    // that started from the moved place would push it about 1.37 further.
    for (int refit = 0; refit < 2; ++refit) {
        GameE().OnRefreshLayout(false);
        EXPECT_NEAR(layer.WorldRect().min.y, -12.65f * 1.14f, 0.01f);
        EXPECT_NEAR(wheel.Position().y, -7.37f, 0.01f);
    }
    // With a banner the wheel returns to the -6 at which it was placed.
    GameE().OnRefreshLayout(true);
    EXPECT_NEAR(wheel.Position().y, -6, 0.01f);

    InputFeed::PressKey(Key::X);
    Step();
    // The key lets the layer reach below its parent again in a cheat build alone; comparing with
    // the flag makes the test hold in either build.
    EXPECT_EQ(layer.AnchorMin().y < 0, IsCheatBuild);
}

TEST_F(Widgets, ABackgroundGrowsToCoverItsRectangle)
{
    SceneObject& picture = Scene::Root().AddChild("Frame").SetSizeDelta({100, 200}).AddChild().Fill();
    picture.Add<Image>(theme::Disc());
    picture.Add<ExpandBackground>();
    // The disc is as wide as it is high, so covering 100 by 200 without distortion takes 200 by
    // 200.
    EXPECT_EQ(picture.Size(), (Vec2{200, 200}));
}

TEST_F(Widgets, EventButtonsCloseRanks)
{
    auto& column = Scene::Root().AddChild<VerticalButtonsController>("Column");
    column.topOffset = 100;
    column.distance = -30;
    for (const bool shown : {true, false, true})
        column.buttons.emplace_back(column.Object().AddChild().SetActive(shown));
    GameE().OnEventButtonUpdated();
    // The hidden button takes no place, so the third one stands second: 100 + 1 * -30 = 70.
    // Counting the hidden one would give 40.
    EXPECT_EQ(column.buttons[2]->AnchoredPosition().y, 70);
}

TEST_F(Widgets, PageDotsMarkTheClampedPageAndShrinkForGoodOnceThereWereManyPages)
{
    auto& menu = Scene::Root().AddChild<DotMenu>("Dots");
    // Returns how many dots show and the index, among those, of the one with the active sprite, or
    // -1 if none has it.
    const auto marked = [&] {
        int shown = 0;
        int current = -1;
        for (const Ref<Image>& dot : menu.Object().GetAllInChildren<Image>()) {
            if (!dot->Object().IsActiveSelf())
                continue;
            // A dot with neither picture is compared with the inactive sprite and so fails the
            // check below.
            const Sprite& sprite = dot->Picture == menu.activeSprite ? menu.activeSprite : menu.inActiveSprite;
            EXPECT_EQ(dot->Picture, sprite);
            EXPECT_EQ(dot->Object().SizeDelta(), sprite.Size()) << "a dot takes its sprite's own size";
            if (dot->Picture == menu.activeSprite)
                current = shown;
            ++shown;
        }
        return std::pair{shown, current};
    };
    // If the two sprites were equal, marked could not tell the current page from the others.
    ASSERT_NE(menu.activeSprite, menu.inActiveSprite);
    menu.SetNumberOfPage(5);
    EXPECT_EQ(marked(), (std::pair{5, 0}));
    // Page numbers are held within the pages: with five, 7 marks index 4 and -2 marks index 0.
    menu.SetCurrentPage(7);
    EXPECT_EQ(marked(), (std::pair{5, 4}));
    menu.SetCurrentPage(-2);
    EXPECT_EQ(marked(), (std::pair{5, 0}));
    EXPECT_FLOAT_EQ(menu.Object().LocalScale().x, 1.15f);

    menu.SetNumberOfPage(20);
    EXPECT_FLOAT_EQ(menu.Object().LocalScale().x, 1.15f / 2);
    // Going back to few pages leaves the scale at the half that 20 pages caused.
    menu.SetNumberOfPage(3);
    EXPECT_EQ(marked(), (std::pair{3, 0}));
    EXPECT_FLOAT_EQ(menu.Object().LocalScale().x, 1.15f / 2);
}

TEST_F(Widgets, ADigitCounterShowsATensDigitOnlyFromTenAndClosesUpTheRow)
{
    auto& counter = Scene::Root().AddChild<SubViewHelper>("Counter");
    // The digits that show, left to right, as the sprites of their colour read.
    const auto read = [&] {
        std::vector<Ref<Image>> row;
        for (const Ref<Image>& digit :
             {counter.LetterNumber, counter.Number1, counter.Number2, counter.Slash, counter.Number3, counter.Number4})
            if (digit->Object().IsActiveSelf())
                row.push_back(digit);
        // Sorted by position, so the text shows what a player would read and a digit left in the
        // wrong place changes it.
        std::ranges::sort(row, {}, [](const Ref<Image>& digit) { return digit->Object().LocalPosition().x; });
        std::string text;
        for (const Ref<Image>& digit : row) {
            // The letter digit is looked up among the white sprites and the rest among the yellow
            // ones, so a digit in the wrong colour reads as "?".
            const auto& digits = digit == counter.LetterNumber ? counter.WhiteNumber : counter.YellowNumbers;
            const auto at = std::ranges::find(digits, digit->Picture);
            text += digit == counter.Slash ? "/" : at == digits.end() ? "?" : std::to_string(at - digits.begin());
        }
        return text;
    };
    const struct {
        int letter, found, total;
        // The letter's digit comes first with nothing between: "712/34" is letter 7, then 12 of
        // 34. "50/10" is letter 5 with 0 of 10, where the found count has no tens digit.
        const char* text;
    } cases[] = {{3, 4, 9, "34/9"}, {7, 12, 34, "712/34"}, {5, 0, 10, "50/10"}, {8, 10, 10, "810/10"}};
    for (const auto& c : cases) {
        counter.SetDisplay(c.letter, c.found, c.total);
        EXPECT_EQ(read(), c.text);
    }
    // Changes the found count alone: letter 8 and total 10 stay from the last case, and the tens
    // digit of the former 10 disappears.
    counter.SetDisplayFoundWord(9);
    EXPECT_EQ(read(), "89/10");
    EXPECT_NE(counter.WhiteNumber[1], counter.YellowNumbers[1]);
}

TEST_F(Widgets, AnObjectInBothListsOfACloseButtonEndsHiddenAndAPressSwellsTheButtonByATenth)
{
    auto& helper = Scene::Root().AddChild<CloseButtonHelper>("Close");
    SceneObject& both = Scene::Root().AddChild("Both").SetActive(false);
    SceneObject& opened = Scene::Root().AddChild("Opened").SetActive(false);
    // The object is in both lists, so the result depends on opening before closing; the reverse
    // order would leave it visible.
    helper.ObjectsToOpen = {both, opened};
    helper.ObjectsToClose = {both};
    helper.Close();
    EXPECT_FALSE(both.IsActiveSelf());
    EXPECT_TRUE(opened.IsActiveSelf());

    // Starting from a scale of 2 shows that the tenth is relative: 2 * 1.1 = 2.2, not 2.1. Release
    // must return to 2, not to 1.
    SceneObject& object = Scene::Root().AddChild("Button").SetLocalScale(2);
    auto& button = object.Add<Button>();
    object.Add<UIButtonTap>();
    button.OnPressChanged(true);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2.2f);
    button.OnPressChanged(false);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2);
}

TEST_F(Widgets, ATimerCountsDownAndCallsBackOnce)
{
    // With true the two largest units are written and the rest dropped, here 59 s. With false the
    // hours are written even when they are 0.
    EXPECT_EQ(UITimer::Format(2 * 86400 + 4 * 3600 + 59, true), "2d 4h");
    EXPECT_EQ(UITimer::Format(3661, true), "1h 1m");
    EXPECT_EQ(UITimer::Format(61, false), "0h 1m 1s");

    auto& timer = Scene::Root().AddChild<UITimer>("Timer");
    timer.txtTimer = timer.Object().Add<TextLabel>();
    int ended = 0;
    timer.SetTimerCountdown(3, [&] { ++ended; });
    RunFor(0.6f);
    // 2.4 s are left and read as 2, so fractions are cut off.
    EXPECT_EQ(timer.txtTimer->Text(), "0m 2s");
    // Runs well past the end: the text stays at zero and the callback is not repeated.
    RunFor(4);
    EXPECT_EQ(timer.txtTimer->Text(), "0m 0s");
    EXPECT_EQ(ended, 1);
}

TEST_F(Widgets, AStyledTimerDrawsByItsFormatsAndEndsOnce)
{
    auto& timer = Scene::Root().AddChild<UITimerStyled>("Timer");
    struct Case {
        double seconds;
        const char* compact;
        const char* medium;
    };
    // 93784 s is 1 d 2 h 3 m 4 s. The compact form keeps two units and the medium one three, so
    // the seconds are lost in both. Below an hour the medium form still writes "0h".
    for (const Case& c : {Case{93784, "1d 2h", "1d 2h 3m"}, Case{7384, "2h 3m", "2h 3m 4s"},
                          Case{184, "3m 4s", "0h 3m 4s"}, Case{0, "0m 0s", "0h 0m 0s"}}) {
        timer.isCompactFormat = true;
        EXPECT_EQ(timer.Format(c.seconds), c.compact) << c.seconds;
        timer.isCompactFormat = false;
        EXPECT_EQ(timer.Format(c.seconds), c.medium) << c.seconds;
    }

    timer.isCompactFormat = true;
    timer.txtTimer = timer.Object().Add<TextLabel>();
    int ended = 0;
    // A negative time counts as already over: by the next step the text is at zero and the
    // callback has come.
    timer.SetTimerCountdown(-5, [&] { ++ended; });
    Step();
    EXPECT_EQ(timer.txtTimer->Text(), "0m 0s");
    EXPECT_EQ(ended, 1);

    timer.SetTimerCountdown(3, [&] { ++ended; });
    RunFor(0.6f);
    EXPECT_EQ(timer.txtTimer->Text(), "0m 2s");
    // Stopping freezes the text at the value shown and keeps the callback from coming, so ended
    // stays at 1 from the first countdown.
    timer.StopCountTime();
    RunFor(4);
    EXPECT_EQ(timer.txtTimer->Text(), "0m 2s");
    EXPECT_EQ(ended, 1);
}

TEST_F(Widgets, AWarningShakesThreeTimesThenStaysOn)
{
    auto& button = Scene::Root().AddChild("Button");
    auto& badge = button.AddChild("Warning");
    badge.SetActive(false);
    auto& anim = UIButtonMissionAnim::Attach(button, badge);
    anim.SetupAnimationWarning(0);
    EXPECT_TRUE(badge.IsActiveSelf());
    EXPECT_TRUE(anim.IsPlaying());
    RunFor(1.5f);
    // Still shaking after 1.5 s and finished by 4.5 s; the badge then stays visible and back at
    // its plain scale.
    EXPECT_TRUE(anim.IsPlaying());
    RunFor(3);
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_EQ(anim.Plays(), UIButtonMissionAnim::PlaysPerWarning);
    EXPECT_TRUE(badge.IsActiveSelf());
    EXPECT_EQ(badge.LocalScale(), Vec2(1, 1));

    // Set up with 2 the shaking is over within a second, whereas with 0 it was still going after
    // 1.5 s.
    anim.SetupAnimationWarning(2);
    EXPECT_TRUE(anim.IsPlaying());
    RunFor(1);
    EXPECT_FALSE(anim.IsPlaying());
    // The end of the shaking leaves the badge on; this call is what hides it.
    anim.StopAnimationWarning();
    EXPECT_FALSE(badge.IsActiveSelf());
}

TEST_F(Widgets, ATipIsOneOfTheThreeUntilLevelSixteenBringsTheThanksForWatchingAds)
{
    // Stores the level before any tip is built, then collects the different texts seen over 80 new
    // labels. With four tips and an even choice, the chance that 80 views miss one is below one in
    // a billion.
    const auto tipsShown = [](int highest) {
        Preferences::SetInt(PlayerPrefKey::LevelUserHighestKey, highest);
        std::set<std::string> shown;
        for (int view = 0; view < 80; ++view) {
            SceneObject& label = Scene::Root().AddChild("Tip");
            // The label must be there first, since the tip writes its text into it as it is added,
            // before any step.
            label.Add<TextLabel>();
            label.Add<TipsAndTricks>();
            shown.insert(label.Get<TextLabel>()->Text());
            label.DestroyNow();
        }
        return shown;
    };
    // A component outside the scene, used just to read the default texts, so the test holds no
    // copy of them.
    const TipsAndTricks defaults;
    const std::set<std::string> three(defaults.ContentTips.begin(), defaults.ContentTips.end());
    EXPECT_EQ(tipsShown(15), three);
    std::set<std::string> four = three;
    four.insert(defaults.ContentShowAds);
    EXPECT_EQ(tipsShown(16), four);
}

} // namespace
} // namespace quorvel
