/*
 * Opens, closes and taps small sample views through the UIWrapper functions and checks what the
 * view manager then reports. The fixture registers its views and starts the scene, and the tests
 * let time pass with Step or RunFor before they check things that follow a frame or an animation.
 * The later tests look at what is drawn: which panels count as a popup, and how a dialog's veil
 * fades after the close.
 */
#include "ui/framework/UIManager.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/input/Input.h"
#include "game/ports/TutorialPort.h"
#include "theme/Order.h"
#include "theme/Palette.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/UiTest.h"
#include "ui/kit/Afterimage.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupAction.h"

#include <tuple>

namespace quorvel {
namespace {

using namespace UIWrapper;

struct Sample : UIViewBase {
    void Build() override
    {
        Compose(kit::Dialog{.onClose = [this] { CloseView(false); }},
                kit::Button{.into = &Pay, .text = "Pay", .onClick = [this] { ++Paid; }});
    }

    Ref<Button> Pay;
    int Paid = 0;
};

class Views : public UiTest {
protected:
    static constexpr UIType First = UIType::UISyncDone;
    static constexpr UIType Second = UIType::UILogout;

    Views()
    {
        // One class under two types makes two separate views, so a test can stack them and tell
        // which one closed.
        RegisterView<Sample>(First);
        RegisterView<Sample>(Second);
        RegisterView<PopupAction>(UIType::PopupAction);
        Start();
    }

    void PressBack()
    {
        InputFeed::PressKey(Key::Escape);
        RunFor(0.5f);
    }
};

TEST_F(Views, AViewIsMadeOnceUntilItIsClosedWithDestroy)
{
    EXPECT_FALSE(GetUI<Sample>(First));
    const auto made = OpenUI<Sample>(First);
    CloseUI(First);
    EXPECT_FALSE(IsOpeningPopupOrTutorial());
    EXPECT_EQ(OpenUI<Sample>(First), made);

    CloseUI(First, true);
    // The destroyed view is checked only after a frame has passed. The Ref then reads as empty,
    // and the next open has to make a new view.
    Step();
    EXPECT_FALSE(made);
    EXPECT_TRUE(OpenUI<Sample>(First));
}

TEST_F(Views, AGivenLayerIsKeptForLaterOpens)
{
    // The layer is named on the first open only. The second open names none and must still land in
    // Tutorial, not in Popup.
    OpenUI(First, {}, UILayer::Tutorial);
    CloseUI(First);
    OpenUI(First);
    EXPECT_EQ(GetUILayerChildCount(UILayer::Tutorial), 1);
    EXPECT_EQ(GetUILayerChildCount(UILayer::Popup), 0);
}

TEST_F(Views, OpeningAViewThatNobodyRegisteredOnlyLogs)
{
    OpenUI(UIType::UIPiggyBank);
    EXPECT_FALSE(IsOpeningPopupOrTutorial());
    EXPECT_THAT(Logged(Log::Channel::Warning), testing::Contains(testing::HasSubstr("UIPiggyBank")));
}

TEST_F(Views, TheBackKeyClosesOnlyTheFrontDialogAndNoneDuringATutorial)
{
    struct Tutorial : TutorialPort, Lifetime {
        TutorialStep CurrentTutorialStep() const override { return TutorialStep::STEP8_BEE; }
    };
    OpenUI(First);
    OpenUI(Second);
    {
        // The inner scope is the length of the tutorial. When the object goes out of scope the
        // binding no longer counts, so the same key press closes the front view right after the
        // block.
        Tutorial tutorial;
        Bind<TutorialPort>(tutorial);
        PressBack();
        EXPECT_TRUE(IsUIOpening(Second));
    }
    PressBack();
    EXPECT_FALSE(IsUIOpening(Second));
    EXPECT_TRUE(IsUIOpening(First));
    PressBack();
    EXPECT_FALSE(IsUIOpening(First));
}

TEST_F(Views, ADoubleTapActsOnce)
{
    const auto view = OpenUI<Sample>(First);
    RunFor(0.5f);
    Tap(view->Pay->Object().Position());
    // The second tap comes 0.15 seconds after the first and must be swallowed, so the count stays
    // at 1.
    RunFor(0.15f);
    Tap(view->Pay->Object().Position());
    EXPECT_EQ(view->Paid, 1);
}

TEST_F(Views, AQuestionAskedByAnAnswerStaysOpen)
{
    // Both questions use the one PopupAction view. The first answer opens the second question from
    // inside OnOkClick, so the close that belongs to the first answer must not hide it. The second
    // question has no actions, so its answer closes the popup.
    OpenPopupAction("", "Leave?", "Yes", "No", [] { OpenPopupAction("", "Really?", "Yes", "No", {}, {}); }, {});
    const auto popup = GetUI<PopupAction>(UIType::PopupAction);
    popup->OnOkClick();
    EXPECT_TRUE(popup->IsActive());
    popup->OnOkClick();
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(Views, APopupIsWhatCoversTheWholeScreenAtAPopupsOrder)
{
    OpenUI(First);
    Step();
    EXPECT_TRUE(IsPopupShowing());
    CloseUI(First);
    RunFor(1);
    EXPECT_FALSE(IsPopupShowing());

    // Panels that a screen shows itself, outside the popup layer.
    SceneObject& screen = UIManager::Instance()->Canvases().CanvasOf(UILayer::Hub);
    // Both the order and the coverage decide. A veil over the whole screen counts at Popup and
    // FlyingReward but not at Notice or Tutorial, and a card of 600 by 600 does not count even at
    // Popup.
    for (const auto& [order, isWhole, isPopup] : {std::tuple{theme::Order::Popup, true, true},
                                                  {theme::Order::FlyingReward, true, true},
                                                  {theme::Order::Notice, true, false},
                                                  {theme::Order::Tutorial, true, false},
                                                  {theme::Order::Popup, false, false}}) {
        SCOPED_TRACE(testing::Message() << "order " << order << (isWhole ? ", whole" : ", a card"));
        SceneObject& panel = screen.AddChild("Panel");
        panel.Fill().Add<Canvas>(order);
        if (isWhole)
            kit::Veil{}.Build(panel);
        else
            panel.AddChild<Image>("Card", Sprite::Solid()).Object().SetSizeDelta({600, 600});
        Step();
        EXPECT_EQ(IsPopupShowing(), isPopup);
        // Hiding the panel must be enough by the next frame. The destroy afterwards keeps this
        // panel out of the next row's result.
        panel.SetActive(false);
        Step();
        EXPECT_FALSE(IsPopupShowing());
        panel.Destroy();
    }
}

TEST_F(Views, AClosingDialogsVeilFadesWithItsCard)
{
    // How dark the screen is veiled: the most opaque graphic that covers all of it.
    const auto veiled = [] {
        std::vector<PlacedGraphic> placed;
        PlaceGraphics(placed);
        // The view is shrunk by a hundredth on each side, so a veil that ends exactly at the
        // screen's edge still passes the test in spite of rounding.
        const Rect screen = Camera::View().Inset(Insets::All(0.01f));
        float most = 0;
        for (const PlacedGraphic& each : placed) {
            // The rectangle is measured as it is seen, after its transform and its clip. Holding
            // two opposite corners of the screen then means holding all of it.
            const Rect drawn = each.toWorld.Apply(each.rect).Intersection(each.clip);
            if (drawn.Contains(screen.min) && drawn.Contains(screen.max) &&
                each.graphic->Tint.WithAlpha(1) == theme::Night)
                most = std::max(most, each.alpha * each.graphic->Tint.a);
        }
        return most;
    };
    OpenUI(First);
    RunFor(0.5f);
    const float open = veiled();
    ASSERT_GT(open, 0.5f);

    // The card fades with its veil, one alpha for both: halfway through, half the veil is still there.
    CloseUI(First);
    Step();
    // One frame after the close more than four fifths of the veil is left, so it does not vanish
    // at once.
    EXPECT_GT(veiled(), 0.8f * open);
    RunFor(kit::AfterimageSeconds / 2);
    // With an opening value of 0.8, for example, the veil halfway through must lie between 0.28
    // and 0.52.
    EXPECT_NEAR(veiled(), 0.5f * open, 0.15f * open);
    RunFor(kit::AfterimageSeconds);
    EXPECT_EQ(veiled(), 0);
}

} // namespace
} // namespace quorvel
