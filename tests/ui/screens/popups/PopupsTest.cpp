/*
 * Opens the message, action and quit popups through the real view framework and presses their
 * handlers directly. One view serves every showing of a popup, so a showing must also undo what
 * the one before it set up. The tests read the result from the tree: which buttons and labels are
 * active, what they say and what colour their faces have. They also check that an answer may open
 * the same popup again and that only OK quits the game.
 */
#include "engine/Engine.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "theme/Palette.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/UiTest.h"
#include "ui/kit/Buttons.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/popups/PopupQuitGame.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace quorvel {
namespace {

using namespace UIWrapper;

class PopupsTest : public UiTest {
protected:
    PopupsTest()
    {
        RegisterView<PopupMessage>(UIType::PopupMessage);
        RegisterView<PopupAction>(UIType::PopupAction);
        RegisterView<PopupQuitGame>(UIType::PopupQuitGame);
        Start();
    }

    static Ref<PopupAction> Action() { return GetUI<PopupAction>(UIType::PopupAction, true); }
    /// The buttons of that kind that show on the action popup.
    template <class Kind>
    static int Shown()
    {
        int shown = 0;
        // Buttons that are not in use stay in the tree and are only hidden, so the search finds
        // them too and the active ones must be counted.
        for (const Ref<Kind>& button : Action()->Object().GetAllInChildren<Kind>())
            shown += button->Object().IsActive() ? 1 : 0;
        return shown;
    }
    // The type is written as quorvel::Action because inside this fixture, and in the tests derived
    // from it, plain Action names the function above.
    static PopupInfo ActionInfo(std::string cancel, bool closeAfterClick, bool forceClose, quorvel::Action ok = {})
    {
        return {.Datas = PopupAction::PopupData{.label = "Leave",
                                                .message = "Leave the level?",
                                                .okButtonText = "Yes",
                                                .cancelButtonText = std::move(cancel),
                                                .isCloseAfterClick = closeAfterClick,
                                                .isForceShowCloseButton = forceClose},
                .OnOkClick = std::move(ok)};
    }
};

TEST_F(PopupsTest, TheActionPopupShowsItsCloseButtonWithACancelOrWhenForcedAndMayStayAfterOk)
{
    OpenPopupAction(ActionInfo("", true, false));
    EXPECT_EQ(Shown<kit::PillButton>(), 1) << "no cancel";
    EXPECT_EQ(Shown<kit::RoundButton>(), 0) << "no close";
    // The popup is still open from the showing before. Opening it again must apply the new data to
    // the same view, here by bringing back the close button.
    OpenPopupAction(ActionInfo("", true, true));
    EXPECT_EQ(Shown<kit::RoundButton>(), 1) << "the close button, forced";
    OpenPopupAction(ActionInfo("No", true, false));
    EXPECT_EQ(Shown<kit::PillButton>(), 2);
    EXPECT_EQ(Shown<kit::RoundButton>(), 1) << "the close button, with a cancel";

    int answered = 0;
    // With closeAfterClick off, OK runs the action and leaves the popup up. Cancel still closes
    // it.
    OpenPopupAction(ActionInfo("No", false, false, [&answered] { ++answered; }));
    Action()->OnOkClick();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(Action()->IsActive()) << "the action decides what comes next";
    Action()->OnCancelClick();
    EXPECT_FALSE(Action()->IsActive());
}

TEST_F(PopupsTest, SwitchedColoursSwapTheTwoButtonsFacesAndNothingElse)
{
    // The shown buttons by their texts, and whether each wears the main button's face.
    const auto faces = [] {
        // Keyed by the button's text, so the comparison does not depend on the order of the
        // buttons in the tree.
        std::map<std::string, bool> isMain;
        for (const Ref<kit::PillButton>& button : Action()->Object().GetAllInChildren<kit::PillButton>()) {
            // A hidden button would otherwise add an entry of its own and spoil the comparison.
            if (!button->Object().IsActive())
                continue;
            const auto images = button->Object().GetAllInChildren<Image>();
            // The face is one of several images in a button, so a single image in the main colour
            // is enough.
            isMain[button->Label->Text()] =
                std::ranges::any_of(images, [](const Ref<Image>& image) { return image->Tint == theme::Leaf; });
        }
        return isMain;
    };
    using Faces = std::map<std::string, bool>;
    // Switching also applies to a button that stands alone: in the last row the only button shown
    // loses the main face. The rows run on one popup, so each must also take back the colours of
    // the row before.
    const struct {
        const char* cancel;
        bool switched;
        Faces faces;
    } cases[] = {{"No", false, {{"No", false}, {"Yes", true}}},
                 {"No", true, {{"No", true}, {"Yes", false}}},
                 {"", false, {{"Yes", true}}},
                 {"", true, {{"Yes", false}}}};
    for (const auto& c : cases) {
        OpenPopupAction({.Datas = PopupAction::PopupData{.label = "Leave",
                                                         .message = "Leave the level?",
                                                         .okButtonText = "Yes",
                                                         .cancelButtonText = c.cancel,
                                                         .switchButtonColor = c.switched}});
        EXPECT_EQ(faces(), c.faces) << c.cancel << c.switched;
    }
}

TEST_F(PopupsTest, AnAnswerThatShowsTheNextNoticeLeavesItShown)
{
    const auto notice = [](std::string text, quorvel::Action ok) {
        return PopupInfo{.Datas = PopupMessage::PopupData{.Message = std::move(text), .ButtonText = "OK"},
                         .OnOkClick = std::move(ok)};
    };
    // The action of the first notice opens the second one while OnOkClick is still running. If the
    // popup hid itself after its action, it would hide the second notice.
    OpenPopupMessage(notice("first", [&] { OpenPopupMessage(notice("second", {})); }));
    const Ref<PopupMessage> popup = GetUI<PopupMessage>(UIType::PopupMessage);
    popup->OnOkClick();
    ASSERT_TRUE(popup->IsActive()) << "the second notice was hidden as the first was answered";
    // The second notice has no action, so this OK has nothing to reopen and the popup closes.
    popup->OnOkClick();
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(PopupsTest, AMessageWithNoTextKeepsTheTextOfTheLastShowing)
{
    OpenPopupMessage(
        PopupInfo{.Datas = PopupMessage::PopupData{.Label = "Oops", .Message = "No ad", .ButtonText = "OK"}});
    const Ref<PopupMessage> popup = GetUI<PopupMessage>(UIType::PopupMessage);
    OpenPopupMessage(PopupInfo{.Datas = PopupMessage::PopupData{}});
    std::vector<std::string> shown;
    // Only active labels are collected, because a hidden title may still hold its old text.
    for (const Ref<TextLabel>& label : popup->Object().GetAllInChildren<TextLabel>())
        if (label->Object().IsActive())
            shown.push_back(label->Text());
    EXPECT_THAT(shown, testing::Contains("No ad"));
    EXPECT_THAT(shown, testing::Contains("OK"));
    EXPECT_THAT(shown, testing::Not(testing::Contains("Oops"))) << "an empty title hides";
}

TEST_F(PopupsTest, TheQuitPopupTellsOnceAndQuitsOnOkAndOnlyHidesOnCancel)
{
    int told = 0;
    // The handler is tied to the fixture's owner, and it counts calls so that a second
    // announcement would show as 2.
    GameE().AndroidQuitGame.Add(owner, [&told] { ++told; });
    OpenUI(UIType::PopupQuitGame);
    const Ref<PopupQuitGame> popup = GetUI<PopupQuitGame>(UIType::PopupQuitGame);
    popup->OnCancelClick();
    EXPECT_FALSE(popup->IsActive());
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(engine->IsQuitRequested());
    // Cancel only hid the popup, so the Ref taken before it still points to the view that opens
    // here.
    OpenUI(UIType::PopupQuitGame);
    popup->OnOkClick();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(engine->IsQuitRequested());
}

} // namespace
} // namespace quorvel
