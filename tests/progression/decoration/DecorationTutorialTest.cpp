#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationSetting.h"
#include "progression/decoration/PlayerCard.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIDecorationTutorial.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// Where the tutorial's arrow shows, when it does.
std::optional<Vec2> ShownArrow()
{
    std::optional<Vec2> found;
    const std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        if (!object.IsActive() || found)
            return;
        if (object.Name() == "PointerArrow")
            found = object.Position();
        for (int i = 0; i < object.ChildCount(); ++i)
            visit(object.Child(i));
    };
    visit(Scene::Root());
    return found;
}

/// Where the picture of an arrow under `arrow` is drawn.
Rect DrawnArrow(const SceneObject& arrow)
{
    if (arrow.Get<Image>())
        return arrow.WorldRect();
    for (int i = 0; i < arrow.ChildCount(); ++i)
        if (const Rect drawn = DrawnArrow(arrow.Child(i)); !drawn.IsEmpty())
            return drawn;
    return {};
}

class DecorationTutorialTest : public GameTest {
protected:
    static DecorationManager& Decoration() { return *DecorationManager::Instance(); }
    static DecorTutorialStep Step() { return Decoration().TutStep(); }

    /// A player who reached the level at which decoration opens, back on the home screen.
    void ReachDecoration()
    {
        ReachLevel(player, DecorationSetting::LevelUnlockDecoration);
        // A player who has not been through the lesson that a reached level takes as seen.
        Decoration().ResetTutorial();
        Preferences::SetInt(DecorationSetting::LeaderboardTutFinishedKey, 0);
        device.Wait(2);
        ASSERT_TRUE(Decoration().IsRemoteEnableDecoration());
        ASSERT_FALSE(Decoration().IsFinishedTutorial());
    }

    /// Taps what the tutorial's arrow points at, as a player would, and waits for the step to move on.
    void TapPointedAt(DecorTutorialStep next)
    {
        player.WaitUntil([] { return ShownArrow().has_value(); }, "the tutorial's arrow shows");
        device.Wait(0.5f);
        const Vec2 arrow = *ShownArrow();
        const auto pressables = Sight().Pressables();
        const auto nearest = std::ranges::min_element(
            pressables, {}, [arrow](const Target& target) { return (target.Point - arrow).Length(); });
        ASSERT_NE(nearest, pressables.end());
        ASSERT_LT((nearest->Point - arrow).Length(), 4.f) << "the arrow points at what it lifted";
        // Nor does the arrow lie over the step's box and its text.
        const Ref<UIDecorationTutorial> overlay = UIWrapper::GetUI<UIDecorationTutorial>(UIType::UIDecorTutorial);
        if (const SceneObject& box = overlay->TransformBoxBG->Object(); box.IsActive())
            EXPECT_TRUE(box.WorldRect().Intersection(DrawnArrow(*overlay->TransformArrowParent)).IsEmpty())
                << "the arrow of the step before " << int(next) << " lies over its box";
        player.TapAt(nearest->Point);
        player.WaitUntil([next] { return Step() == next; }, "the step moves on");
    }
};

TEST_F(DecorationTutorialTest, TheFreeGiftLeadsThroughEveryStepToTheStore)
{
    ReachDecoration();
    const Lifetime watcher;
    std::vector<std::string> tracked;
    GameE().TutorialDynamicStep.Add(watcher, [&tracked](int, const std::string& name) {
        if (name.starts_with("tutorial_decor"))
            tracked.push_back(name);
    });
    Decoration().HandleCheckDecorationMainMenu();
    player.Expect("A GIFT FOR YOU");
    player.Tap("Collect");
    player.WaitUntil([] { return Step() == DecorTutorialStep::Step2; }, "the gift leads into the tutorial");
    EXPECT_EQ(Preferences::GetInt(DecorationSetting::DecorFreeGiftKey), 1);
    player.Expect("Tap here to access");

    // The button, the background the gift gave, the tiles' tab, the tile it gave.
    TapPointedAt(DecorTutorialStep::Step3);
    player.Expect("Tap here to switch");
    TapPointedAt(DecorTutorialStep::Step4);
    EXPECT_EQ(Decoration().CurrentBG(), DecorationSetting::BGFreeTutorialId);
    player.Expect("Tap here to check out");
    TapPointedAt(DecorTutorialStep::Step5);
    TapPointedAt(DecorTutorialStep::Step6);
    EXPECT_EQ(Decoration().CurrentTile(), DecorationSetting::TileFreeTutorialId);

    // The name may be changed here; the got-it button goes on without.
    player.Expect("You can also change");
    player.Tap("Continue");
    player.WaitUntil([] { return Step() == DecorTutorialStep::Step7; }, "the name's step ends");
    // The store's tab stands out over the veil until it is opened.
    const UIDecoration& screen = *UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI);
    EXPECT_TRUE(screen.ObjStoreBg->IsActive());
    TapPointedAt(DecorTutorialStep::Step8);
    EXPECT_TRUE(screen.IsStoreTab());
    EXPECT_FALSE(screen.ObjStoreBg->IsActive());
    player.Expect("Feel free to explore");
    player.Tap("Continue");
    player.WaitUntil([] { return Step() == DecorTutorialStep::None; }, "the tutorial ends");
    EXPECT_TRUE(Decoration().IsFinishedTutorial());
    EXPECT_EQ(Preferences::GetInt(DecorationSetting::DecorTutFinishedKey), 1);
    EXPECT_GT(Preferences::GetInt(DecorationSetting::LevelFinishTutorialDecorKey), 0);
    player.ExpectNo("Feel free to explore");
    // Each step is told once, in order.
    EXPECT_EQ(tracked,
              (std::vector<std::string>{"tutorial_decor_popup", "tutorial_decor_button", "tutorial_decor_switch_bg",
                                        "tutorial_decor_item_tab", "tutorial_decor_switch_tile",
                                        "tutorial_decor_change_name", "tutorial_decor_store"}));

    // The screen closes as any other, and gives the queue back.
    player.Tap("Close");
    player.WaitUntil([] { return SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::NONE); },
                     "the queue is free");
}

TEST_F(DecorationTutorialTest, AnAnsweringPlayerGetsThroughTheTutorialFromTheLevelComplete)
{
    ReachDecoration();
    // From the level complete popup: the gift, the pointers and the got-it buttons, as `play` and `settle` answer.
    PlayLevels(player, 1);
    // Play stops where the lesson's first pointer shows; a player who answers whatever comes goes on through it.
    Settle(player);
    player.WaitUntil([] { return Decoration().IsFinishedTutorial(); }, "a player who answers learns the store", 60);
}

TEST_F(DecorationTutorialTest, ARelaunchedTutorialStartsAgainWithoutASecondGift)
{
    ReachDecoration();
    Decoration().HandleCheckDecorationMainMenu();
    player.Tap("Collect");
    player.WaitUntil([] { return Step() == DecorTutorialStep::Step2; }, "the tutorial starts");
    device.Close();
    device.Launch();
    device.Wait(2);
    EXPECT_EQ(Step(), DecorTutorialStep::None);
    Decoration().HandleCheckDecorationMainMenu();
    player.WaitUntil([] { return Step() == DecorTutorialStep::Step2; }, "the tutorial starts again");
    player.ExpectNo("A GIFT FOR YOU");
}

TEST(PlayerNames, KeepOutMarksAndSymbols)
{
    // Separate combining accents go, and so do emoji with their skin tones and joiners' selectors; letters of any
    // script stay.
    EXPECT_EQ(FilterNameInput("Jose\xCC\x81"), "Jose");
    EXPECT_EQ(FilterNameInput("Ann\xF0\x9F\x98\x80"
                              "a"),
              "Anna");
    EXPECT_EQ(FilterNameInput("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
                              "ok"),
              "ok");
    EXPECT_EQ(FilterNameInput("Zo\xC3\xAB_M\xC3\xBCller 3"), "Zo\xC3\xAB_M\xC3\xBCller 3");
    EXPECT_EQ(FilterNameInput("\xE5\xB0\x8F\xE6\x98\x8E"), "\xE5\xB0\x8F\xE6\x98\x8E");
    EXPECT_EQ(FilterNameInput("a^b`c\xE2\x9D\xA4\xEF\xB8\x8F"), "abc");
}

} // namespace
} // namespace quorvel
