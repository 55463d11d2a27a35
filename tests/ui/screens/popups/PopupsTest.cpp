#include "engine/Engine.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/UiTest.h"
#include "ui/kit/Buttons.h"
#include "ui/screens/popups/PopupAction.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/screens/popups/PopupQuitGame.h"

#include <gmock/gmock.h>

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
        for (const Ref<Kind>& button : Action()->Object().GetAllInChildren<Kind>())
            shown += button->Object().IsActive() ? 1 : 0;
        return shown;
    }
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
    OpenPopupAction(ActionInfo("", true, true));
    EXPECT_EQ(Shown<kit::RoundButton>(), 1) << "the close button, forced";
    OpenPopupAction(ActionInfo("No", true, false));
    EXPECT_EQ(Shown<kit::PillButton>(), 2);
    EXPECT_EQ(Shown<kit::RoundButton>(), 1) << "the close button, with a cancel";

    int answered = 0;
    OpenPopupAction(ActionInfo("No", false, false, [&answered] { ++answered; }));
    Action()->OnOkClick();
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(Action()->IsActive()) << "the action decides what comes next";
    Action()->OnCancelClick();
    EXPECT_FALSE(Action()->IsActive());
}

TEST_F(PopupsTest, AMessageWithNoTextKeepsTheTextOfTheLastShowing)
{
    OpenPopupMessage(
        PopupInfo{.Datas = PopupMessage::PopupData{.Label = "Oops", .Message = "No ad", .ButtonText = "OK"}});
    const Ref<PopupMessage> popup = GetUI<PopupMessage>(UIType::PopupMessage);
    OpenPopupMessage(PopupInfo{.Datas = PopupMessage::PopupData{}});
    std::vector<std::string> shown;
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
    GameE().AndroidQuitGame.Add(owner, [&told] { ++told; });
    OpenUI(UIType::PopupQuitGame);
    const Ref<PopupQuitGame> popup = GetUI<PopupQuitGame>(UIType::PopupQuitGame);
    popup->OnCancelClick();
    EXPECT_FALSE(popup->IsActive());
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(engine->IsQuitRequested());
    OpenUI(UIType::PopupQuitGame);
    popup->OnOkClick();
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(engine->IsQuitRequested());
}

} // namespace
} // namespace quorvel
