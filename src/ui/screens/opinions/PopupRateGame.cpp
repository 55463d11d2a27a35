/*
 * Asks for a star rating and turns the answer into a visit to the store or an offer of help. Each
 * showing starts from zero stars; a tap on a star refills the row and unlocks Confirm, which
 * records the number before it picks the route. CurrentRate carries the choice from the tap to
 * Confirm. Hiding the popup closes its flow in the queue.
 */
#include "ui/screens/opinions/PopupRateGame.h"

#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/PauseGameWhenActive.h"
#include "platform/Addresses.h"
#include "platform/Platform.h"
#include "ui/framework/LoosePopup.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/FeedbackPort.h"
#include "ui/ports/HelpDeskPort.h"
#include "ui/screens/opinions/PopupFeedback.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/widgets/motion/ShowAnimations.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

// Three stars still count as displeased: 1 to 3 lead to the help desk, 4 and 5 to the store.
constexpr int MostStarsOfDispleased = 3;
constexpr Vec2 StarSize{168, 168};
constexpr float SecondsBetweenStars = 0.06f;

/// A flow of its own, so that a tutorial step that is waiting does not open over it.
void QueueThanksWithoutHelpDesk()
{
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::ActionPopup, [] {
        // Brings the popup to the front first, as the PopupInfo overload below only shows it where
        // it stands.
        UIWrapper::OpenUI(UIType::PopupMessage);
        UIWrapper::OpenPopupMessage(
            {.Datas = PopupMessage::PopupData{"Thank you", "We are sorry, the help desk is not available.", "OK"},
             .OnOkClick = [] { SequenceFunctionMgr::Instance()->CloseFunction(); }});
    });
}

} // namespace

void PopupRateGame::Build()
{
    const auto aside = [](std::string text, Ref<SceneObject>* into, Action onClick) {
        return kit::Button{.into = into, .text = text, .style = kit::Quiet, .size = kit::Small, .onClick = onClick};
    };
    Object().Add<PauseGameWhenActive>();
    Compose(
        kit::Dialog{.heading = "Rate us", .onClose = [this] { OnCancelClick(); }},
        kit::Body{.text = "Are you enjoying Quorvel Ravud?\nTap a star to tell us."}, Stars(),
        kit::Button{.into = &ButtonConfirm, .name = "Confirm", .text = "Confirm", .onClick = [this] { OnOkClick(); }},
        kit::Row(aside("Help", &helpButton, ShowPopupFromSetting),
                 aside("Feedback", &feedbackButton, [] { LoosePopup<PopupFeedback>().Show({}); })));
}

kit::Piece PopupRateGame::Stars()
{
    auto& anims = Object().Add<ZoomOutEnableSequence>().anims;
    // Sized once before the loop, because each star hands out the address of anims[i].part.
    // Growing the vector later could move its elements and leave those addresses dangling.
    anims.resize(StarCount);

    kit::Group row = kit::Row();
    for (int i = 0; i < StarCount; ++i) {
        // The stars come in from left to right, the first after 0.06 s and the fifth after 0.30 s.
        anims[i].delay = SecondsBetweenStars * static_cast<float>(i + 1);
        const auto look =
            kit::Stack(kit::Picture{.sprite = theme::Art::StarEmpty(), .size = StarSize},
                       kit::Picture{.into = &BlackStar[i], .sprite = theme::Art::Star(), .size = StarSize} |
                           kit::With<ZoomOutEnable>());
        row.pieces.emplace_back(kit::Pressable{.into = &anims[i].part,
                                               .name = fmt::format("Star{}", i + 1),
                                               .look = look | kit::Size(StarSize),
                                               .onClick = [this, i] { OnStarClick(i + 1); },
                                               .repeats = true});
    }
    return row | kit::Spacing(kit::Step);
}

void PopupRateGame::Init()
{
    // The address is loaded at the moment of the click, not when the popup is set up.
    popupInfo.OnOkClick = [] { Platform().addressOpener->Open(Addresses::Load().Store); };
}

void PopupRateGame::OpenView(const UIData& data)
{
    Popup::OpenView(data);
    Show(popupInfo);
}

void PopupRateGame::OnEnabled()
{
    GameE().ScreenView("scr_rating");
    // Zero clears the row and locks Confirm, so a choice from an earlier showing cannot be sent
    // again.
    OnStarClick(0);
    helpButton->SetActive(IsBound<HelpDeskPort>());
    feedbackButton->SetActive(IsBound<FeedbackPort>());
    // The row that holds the two buttons goes as well when neither service is bound.
    helpButton->Parent()->SetActive(helpButton->IsActiveSelf() || feedbackButton->IsActiveSelf());
}

void PopupRateGame::OnDisabled()
{
    // Not when it goes with its whole scene.
    if (!Object().IsActiveSelf())
        SequenceFunctionMgr::Instance()->CloseFunction();
}

void PopupRateGame::OnStarClick(int num)
{
    // For num = 3 the filled stars 0, 1 and 2 show, while 3 and 4 are hidden and leave the empty
    // ones in view.
    for (int i = 0; i < StarCount; ++i)
        BlackStar[i]->Object().SetActive(i < num);
    CurrentRate = num;
    ButtonConfirm->SetInteractable(num > 0);
}

void PopupRateGame::OnOkClick()
{
    GameE().ButtonTap(fmt::format("btn_rating_{}_star", CurrentRate));
    Preferences::SetInt(PlayerPrefKey::RatingStar, CurrentRate);
    GameE().GameRating(CurrentRate);

    if (CurrentRate > MostStarsOfDispleased) {
        // Set for a high rating alone; after a low one the flag stays as it was.
        TutorialManager::SetKeyInt(PlayerPrefKey::IsShowRatingGame, 1);
        Popup::OnOkClick();
    } else {
        // The base OnOkClick is passed over here, since popupInfo's OK action opens the store.
        ShowPopupFromSetting();
        GlobalClose();
    }
    TutorialManager::Instance()->SetupTutorialStep6_Bullseye();
}

void PopupRateGame::OnCancelClick()
{
    Popup::OnCancelClick();
    TutorialManager::Instance()->SetupTutorialStep6_Bullseye();
}

void PopupRateGame::ShowPopupFromSetting()
{
    // Within this popup the fallback is reached through a low rating, as the Help button is hidden
    // when no help desk is bound.
    if (IsBound<HelpDeskPort>())
        Port<HelpDeskPort>().Show();
    else
        QueueThanksWithoutHelpDesk();
}

} // namespace quorvel
