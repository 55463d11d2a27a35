/*
 * Builds the tournament's three popups (leaderboard, prize and tutorial) and defines the UIWrapper
 * shortcuts that open them. Build lays a popup out and fills its Ref fields; OpenView then reads
 * its positional parameters and takes pictures, rank and score from TournamentManager, with
 * defaults when there is no manager. When the leaderboard's countdown ends, a routine waits for
 * the claim, closes the board and has the manager open the prize. Closing the prize opens the
 * leaderboard once more, and the tournament is reset after its rows are set. The leaderboard and
 * the tutorial also take part in the popup queue of SequenceFunctionMgr, where a flow left open
 * would hold back later popups.
 */
#include "events/tournament/TournamentScreens.h"

#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentScreenParts.h"
#include "events/tournament/TournamentViews.h"
#include "events/tournament/UIButtonTournament.h"
#include "game/hubs/GameEvents.h"
#include "game/play/PauseGameWhenActive.h"
#include "game/ports/SoundPort.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

#include <fmt/format.h>

#include <utility>

namespace quorvel {
namespace {

constexpr float ListHeight = 730;
constexpr Vec2 BannerSize{720, 240};

/// The playing type's picture of that kind.
Sprite EventPicture(TournamentAsset asset)
{
    // Without a manager this gives an empty Sprite, so callers can assign the result unchecked.
    const Ref<TournamentManager> manager = TournamentManager::Instance();
    return manager ? manager->GetSprite(asset) : Sprite();
}

Ref<TournamentManager> Manager()
{
    return TournamentManager::Instance();
}

} // namespace

// The leaderboard

void UITournament::Build()
{
    using namespace kit;
    // The loading overlay shares a stack with the scroller and comes after it, so it covers the
    // rows and not the player's card. Compose also fills the Ref fields, which is why the lines
    // that use BannerImage come after it.
    Compose(Dialog{.heading = "Tournament", .onClose = [this] { CloseView(false); }},
            kit::Picture{.into = &BannerImage, .size = BannerSize},
            tournament_screens::CountdownLine("Ends in", theme::TextSize::Small, &UITimer) | Named("TxtCountdown") |
                Into(&TxtCountdown),
            UserTournament::Piece(&PlayerCard, true),
            Stack(Stack() | Fill() | With<TournamentScroller>(&Scroller), Stack(Spinner{}) | Fill() | Into(&Loading)) |
                Height(ListHeight),
            IconButton{.name = "TournamentInfo", .drawing = theme::Icon::Info(), .size = 120, .onClick = [this] {
                           OnInfoButtonClick();
                       }});
    BannerImage->Type = ImageType::Contain;
    Object().Add<PauseGameWhenActive>();
}

void UITournament::OnEnabled()
{
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    // The queue is asked before OpenFunction makes the screen's own claim; asked afterwards, it
    // could not tell that claim from a flow that was already there.
    claimsFlow = !flows->IsQueuedFunc(SeqFuncType::Tournament);
    flows->OpenFunction(SeqFuncType::Tournament);
}

void UITournament::OnDisabled()
{
    const Ref<SequenceFunctionMgr> flows = SequenceFunctionMgr::Instance();
    // A claim that still waits behind another feature's flow is withdrawn, and that flow left to its own: run once the
    // screen has gone, the claim would hold the queue for good with nothing on the screen.
    if (std::exchange(claimsFlow, false) && !flows->IsRunningFunc(SeqFuncType::Tournament))
        return SequenceFunctionMgr::EndFunctionOf(SeqFuncType::Tournament);
    // Reached when the tournament's flow is running, or when its entry was in the queue before the
    // screen came up. The exchange above has already cleared claimsFlow, so the next opening
    // decides afresh.
    flows->CloseFunction();
}

void UITournament::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // The indexes follow the order in which OpenTournamentMainScreen lists its arguments. A
    // missing parameter reads as false, or as an empty Action.
    const bool hasCountdown = ParamOr(data, 0, false);
    const bool needRequestData = ParamOr(data, 1, false);
    Action callback = ParamOr(data, 2, Action());
    TxtCountdown->SetActive(hasCountdown);
    BannerImage->Picture = EventPicture(TournamentAsset::banner);
    SetupBoard(hasCountdown, needRequestData, std::move(callback));
    // The board that follows the prize is opened with needRequestData false, so it is not tracked
    // as an opening.
    if (needRequestData)
        if (const Ref<TournamentManager> manager = Manager())
            manager->TrackingOpenTournamentScreen();
}

void UITournament::CloseView(bool isDestroy)
{
    // The countdown stops with the view, so that its end does not start CloseAtEnd for a board the
    // player has already left.
    UITimer->StopCountTime();
    UIViewBase::CloseView(isDestroy);
}

void UITournament::SetupBoard(bool hasCountdown, bool needRequestData, Action callback)
{
    const Ref<TournamentManager> manager = Manager();
    // With no manager there is nothing to list: the overlay stays as it was and the callback is
    // not run.
    if (!manager)
        return;
    Sound().PlaySfxButton();
    if (hasCountdown) {
        // When the time is up the line hides and CloseAtEnd starts on the manager instead of on
        // this screen. The routine reads no field of the screen, so its wait does not hang on the
        // screen's state.
        UITimer->SetTimerCountdown(manager->TotalSecondUntilEnd(), [this] {
            TxtCountdown->SetActive(false);
            if (const Ref<TournamentManager> owner = Manager())
                owner->StartRoutine(CloseAtEnd());
        });
        UITimer->txtTimer->SetText(UITimer->Format(manager->TotalSecondUntilEnd()));
    }
    // The card shows what the manager knows now; the fetch's answer fills it again, since rank and
    // score may have changed by then.
    FillPlayerCard();
    ShowLoading();
    // The throttle is asked even when no fetch is wanted, so that its window follows every opening.
    const bool isFetchAllowed = manager->IsNeedRequestNewDataTournament();
    if (isFetchAllowed && needRequestData) {
        // The old load state is dropped before the new request. WhileAlive guards the answer,
        // which uses this screen's fields, against a screen that has gone. The answer's bool is
        // ignored: success or failure, the overlay goes and the manager's rows are shown.
        manager->ResetLoadDataTournament();
        manager->RequestTournamentData(WhileAlive(*this, [this, callback](bool) {
            EndLoadingTimeOut(false);
            Scroller->Init();
            FillPlayerCard();
            Run(callback);
        }));
        return;
    }
    // No fetch: the overlay shown a moment ago goes again, and the rows the manager already holds
    // are used. The callback comes after Init, an order the prize popup relies on when it resets
    // the tournament there.
    EndLoadingTimeOut(false);
    Scroller->Init();
    Run(callback);
}

Routine UITournament::CloseAtEnd()
{
    // The wait also ends when the manager is gone, as there would be no claim left to wait for.
    co_await WaitUntil{[] {
        const Ref<TournamentManager> manager = Manager();
        return !manager || manager->IsClaim();
    }};
    UIWrapper::CloseUI(UIType::UITournament);
    // The manager is looked up again because it may have gone during the wait.
    if (const Ref<TournamentManager> manager = Manager())
        manager->OpenTournamentCompleteUI();
}

void UITournament::FillPlayerCard()
{
    const Ref<TournamentManager> manager = Manager();
    const DecorationUiPort& decoration = Port<DecorationUiPort>();
    UserTournamentData card;
    // An empty user name shows as "You". Without a manager the card falls back to rank 1 and score
    // 0.
    card.Name = decoration.UserName().empty() ? "You" : decoration.UserName();
    card.AvatarId = decoration.CurrentAvatar();
    card.Rank = manager ? manager->PlayerRank() : 1;
    card.Brilliance = manager ? manager->Score() : 0;
    PlayerCard->SetupData(card);
}

void UITournament::ShowLoading()
{
    // A further call while the overlay is up starts the time limit over from zero.
    Loading->SetActive(true);
    isCountTime = true;
    timeCount = 0;
}

void UITournament::EndLoadingTimeOut(bool isTimeOut)
{
    isCountTime = false;
    Loading->SetActive(false);
    // The popup is for the time limit alone; an answer, or a caller that just hides the overlay,
    // passes false.
    if (isTimeOut)
        UIWrapper::ShowNoInternetConnectionPopup();
}

void UITournament::OnUpdate()
{
    if (!isCountTime)
        return;
    timeCount += Time::Delta();
    // At the limit the rows at hand are shown, but the opening callback is not run and the request
    // is not cancelled. With a limit of 20, an answer after 25 seconds still refills the list and
    // the card and runs the callback then. EndLoadingTimeOut clears isCountTime, so one
    // ShowLoading reports at most one timeout.
    if (timeCount > timeOut) {
        EndLoadingTimeOut(true);
        Scroller->Init();
    }
}

void UITournament::OnInfoButtonClick()
{
    UIWrapper::OpenPopupTournamentTutorial(false, false);
}

// The prize

void UITournamentComplete::Build()
{
    using namespace kit;
    // The dialog gets no onClose here, so the way out that this layout wires is the claim button.
    // The trophy is a first picture that OpenView replaces. NoGiftPanel has no height and is
    // switched opposite to GiftPanel.
    Compose(Dialog{.heading = "Tournament"}, kit::Picture{.into = &BannerImage, .size = BannerSize},
            tournament_screens::Celebration(&ObjEffect, &GiftIcon, theme::Ranks::Trophy(0)),
            Text{.into = &rankText, .style = theme::OnPaper(theme::TextSize::Display)}, Body{.into = &congratsText},
            tournament_screens::PrizeLine(&prizeText, &GiftPanel), Stack() | Height(0) | Into(&NoGiftPanel),
            tournament_screens::ClaimButton(&BtnClaim, [this] { OnClaimButtonPressed(); }));
    // This list's first and sole picture is what "<sprite=0>" in the prize text refers to.
    prizeText->SetInlineSprites({theme::Emoji::Coin()});
    BannerImage->Type = ImageType::Contain;
    Object().Add<PauseGameWhenActive>();
}

void UITournamentComplete::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const Ref<TournamentManager> manager = Manager();
    // The popup can be opened again after a claim, so the flag and the button are both put back
    // here.
    isClaimed = false;
    BtnClaim->SetInteractable(true);
    rewardAmount = manager ? manager->GetPlayerReward() : 0;
    // Ranks count from 1 and the pictures from 0: rank 1 takes Trophy(0), rank 4 takes Title(3).
    // The fallback of 1 keeps the index from going below 0.
    const int rank = manager ? manager->PlayerRank() : 1;
    rankText->SetText("#" + std::to_string(rank));
    BannerImage->Picture = EventPicture(TournamentAsset::banner);
    // The first three hold their cup; the others show the badge of their place.
    GiftIcon->Picture =
        rank <= theme::Ranks::TrophyCount ? theme::Ranks::Trophy(rank - 1) : theme::Ranks::Title(rank - 1);
    GiftPanel->SetActive(rewardAmount > 0);
    NoGiftPanel->SetActive(rewardAmount <= 0);
    if (rewardAmount > 0) {
        // A reward of 50 reads "+50" followed by the coin picture.
        prizeText->SetText(fmt::format("+{0}<sprite=0>", rewardAmount));
        congratsText->SetText(TournamentConfig::HasGiftCongratsText);
    } else {
        congratsText->SetText(TournamentConfig::NoGiftCongratsText);
    }
    tournament_screens::PlayCelebration(ObjEffect, *GiftIcon);
    GameE().TrackingTournamentComplete(manager ? manager->Score() : 0, rank);
}

void UITournamentComplete::OnClaimButtonPressed()
{
    // The first tap claims; the button stays off until the popup is opened again.
    if (isClaimed)
        return;
    isClaimed = true;
    BtnClaim->SetInteractable(false);
    const Ref<TournamentManager> manager = Manager();
    int coins = 0;
    Action pay;
    // ClaimPrize fills in the coins and the action that pays them. When it refuses, the popup
    // closes without paying.
    if (!manager || !manager->ClaimPrize(coins, pay))
        return CloseView(false);
    if (coins <= 0) {
        // The action runs for an empty prize too, so whatever else it does is not skipped.
        pay();
        return CloseView(false);
    }
    // The coins leave one after another, and the popup goes with the prize once the first has landed.
    Sound().PlaySfxCollectCoin();
    // The callback runs later, when the popup may be gone or already closed. Paying comes first
    // and does not depend on the popup; closing is tried only if it is still there and active.
    const Ref<UITournamentComplete> self(this);
    CoinEffect::Instance()->CoinEffectFly(
        prizeText->Object().Position(), 5,
        [self, pay] {
            pay();
            if (self && self->Object().IsActiveSelf())
                self->CloseView(false);
        },
        0.5f);
}

void UITournamentComplete::CloseView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
    // The final table shows while the next occurrence is set up.
    UIWrapper::OpenTournamentMainScreen(false, false, [] {
        // SetupBoard runs this callback after Scroller->Init, so the final rows are handed to the
        // list before the reset.
        if (const Ref<TournamentManager> manager = Manager())
            manager->ResetTournament();
    });
}

// The tutorial

void UITournamentTutorial::Build()
{
    using namespace kit;
    // One row of the tutorial: a picture whose sprite OpenView sets, and its text beside it.
    const auto line = [](Ref<Image>* into, const char* text) {
        return ListRow(kit::Picture{.into = into, .size = {240, 160}}, Body{.text = text} | Grow());
    };
    Compose(Dialog{.heading = "Tournament", .onClose = [this] { OnClose(); }, .closeButton = &btnClose},
            line(&tutorial1Image, "Win levels to earn points."),
            line(&tutorial2Image, "Climb the board of 80 players."),
            line(&tutorial3Image, "Claim coins for your rank at the end."),
            tournament_screens::CountdownLine("Starts in", theme::TextSize::Body, &uiTimer) | Into(&timerRow),
            kit::Button{.into = &btnOk, .name = "OK", .text = "OK", .onClick = [this] { OnClose(); }});
    for (const Ref<Image>& picture : {tutorial1Image, tutorial2Image, tutorial3Image})
        picture->Type = ImageType::Contain;
    uiTimer->isCompactFormat = false;
    // The arrow is built on the popup's own object and not as a row of the dialog, so it can be
    // placed freely.
    PointerArrow(&TransformArrow).Build(Object());
}

void UITournamentTutorial::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const bool hasCountdown = ParamOr(data, 0, false);
    isAutoStart = ParamOr(data, 1, false);
    TransformArrow->SetActive(false);
    const Ref<TournamentManager> manager = Manager();
    // The two ways out exclude each other: the close button while counting down to the start, the
    // OK button otherwise. Both lead to OnClose.
    btnClose->Object().SetActive(hasCountdown);
    btnOk->Object().SetActive(!hasCountdown);
    tutorial1Image->Picture = EventPicture(TournamentAsset::tutorial_1);
    tutorial2Image->Picture = EventPicture(TournamentAsset::tutorial_2);
    tutorial3Image->Picture = EventPicture(TournamentAsset::tutorial_3);
    timerRow->SetActive(hasCountdown);
    isTutorialTriggeredFirstTime = false;
    // The first showing is recorded at opening, not at closing. An opening during the countdown to
    // the start does not use it up, so the pointer still comes once the tournament runs.
    if (Preferences::GetInt(TournamentConfig::IsDoneShowTutorialKey) <= 0 && manager && !manager->IsCountDown()) {
        isTutorialTriggeredFirstTime = true;
        Preferences::SetInt(TournamentConfig::IsDoneShowTutorialKey, 1);
    }
    if (hasCountdown && manager) {
        // Read once, so that the text and the timer start from the same number.
        const double left = manager->TotalSecondCountdown();
        uiTimer->txtTimer->SetText(uiTimer->Format(left));
        uiTimer->SetTimerCountdown(left, [] {
            UIWrapper::CloseUI(UIType::UITournamentTutorial);
            if (const Ref<TournamentManager> owner = Manager())
                owner->OpenBoardOnceJoined();
        });
    } else {
        uiTimer->StopCountTime();
    }
}

void UITournamentTutorial::OnClose()
{
    uiTimer->StopCountTime();
    // Both flags are taken and cleared at once, so a second call finds them false and does not end
    // the flow again.
    const bool isFlow = std::exchange(isAutoStart, false);
    if (std::exchange(isTutorialTriggeredFirstTime, false)) {
        // The event goes out before Pointing() is asked, because a button's handler for it is what
        // raises the pointer and registers the button.
        GameE().OnTournamentTutorialTriggeredFirstTime();
        // The flow stays open while the button's pointer holds the player, and its leaderboard ends it. When no
        // button could show the pointer, nothing would: the flow ends here, or every later popup would wait.
        if (const Ref<UIButtonTournament> pointer = UIButtonTournament::Pointing(); pointer && isFlow)
            pointer->HoldPopupFlow();
        else if (isFlow)
            SequenceFunctionMgr::Instance()->CloseFunction();
    } else if (isFlow) {
        SequenceFunctionMgr::Instance()->CloseFunction();
    }
    Sound().PlaySfxButton();
    CloseView(false);
}

void UITournamentTutorial::SetupArrowPosition(Vec2 position)
{
    // OpenView hides the arrow, so this has to come after the opening, as the shortcut below does
    // it.
    TransformArrow->SetActive(true);
    PlaceArrowAt(*TransformArrow, position);
}

// Shortcuts

void UIWrapper::OpenTournamentMainScreen(bool hasCountdown, bool needRequestData, Action callback)
{
    // Order and types must match what UITournament::OpenView reads at indexes 0, 1 and 2.
    OpenUI(UIType::UITournament, {hasCountdown, needRequestData, std::move(callback)});
}

void UIWrapper::OpenPopupTournamentTutorial(bool hasCountdown, bool autoStart)
{
    OpenUI(UIType::UITournamentTutorial, {hasCountdown, autoStart});
}

void UIWrapper::SetupArrowPositionTutorialTournament(Vec2 position)
{
    if (const Ref<UITournamentTutorial> tutorial = OpenUI<UITournamentTutorial>(UIType::UITournamentTutorial))
        tutorial->SetupArrowPosition(position);
}

Ref<UITournament> UIWrapper::GetUITournament()
{
    return GetUI<UITournament>(UIType::UITournament, true);
}

void UIWrapper::ShowLoadingTournament(bool isShow)
{
    // Showing starts the overlay's time limit as well, so a cover that no one hides still goes
    // after 20 seconds, with the connection popup.
    const Ref<UITournament> screen = GetUITournament();
    if (!screen)
        return;
    if (isShow)
        screen->ShowLoading();
    else
        screen->EndLoadingTimeOut(false);
}

} // namespace quorvel
