#include "teams/tournament/UIButtonTeamTournament.h"

#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/rewards/effects/UIEventRewardFlyItemController.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/ButtonPointer.h"

#include <algorithm>

namespace quorvel {
namespace {

/// How far into the button the tags over its upper left are centred, so that a wide count stays on the screen.
constexpr float PointsInset = 40;

Ref<TeamTournamentManager> Manager()
{
    return TeamTournamentManager::Instance();
}

} // namespace

FeatureButton& UIButtonTeamTournament::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& button = object.Add<UIButtonTeamTournament>();
    button.host = host;
    object.Add<LinearLayout>(LayoutOptions{});
    const IconButton look{.into = &button.BtnMain,
                          .name = "TeamTournament",
                          .icon = theme::Emoji::Team(),
                          .onClick = [&button] { button.OpenTournamentUI(); },
                          .sound = Silent};
    SceneObject& pressable = look.Build(object);
    button.IconImage = button.BtnMain->Icon;
    button.ObjNotif = button.BtnMain->Badge->Object();
    button.BtnMain->Badge->SetText("!");
    button.ObjNotif->SetActive(false);
    (Tag{.into = &button.TagPoints, .color = theme::Honey} | At(Anchor::TopLeft, {PointsInset, -12}) |
     Named("TeamTournamentPoints"))
        .Build(pressable);
    button.ObjProgress = button.TagPoints->Object();
    button.TxtTournamentScore = button.TagPoints->Label;
    (Tag{.into = &button.TagClaim, .text = "Claim", .color = theme::Berry} | At(Anchor::TopLeft, {PointsInset, -12}) |
     Named("TeamTournamentClaim") | Hidden())
        .Build(pressable);
    button.ObjClaim = button.TagClaim->Object();
    button.TxtRank = button.BtnMain->Caption->Label;
    button.UITimerIns = pressable.Add<UITimer>();
    button.UITimerIns->txtTimer = button.TxtRank;
    button.WarningAnim = UIButtonMissionAnim::Attach(pressable, *button.ObjNotif);
    ButtonPointerPanel(&button.PanelArrow, &button.ObjArrow).Build(object);
    object.SetActive(host != ButtonHost::Gameplay);
    pressable.SetActive(false);
    return button;
}

void UIButtonTeamTournament::OnCreated()
{
    GameE().OnTeamTournamentStateChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTeamTournamentDataChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTeamTournamentTutorialStepDone.Add(*this, [this](int step) { HandleDoneTutorialStep(step); });
    // The intro is offered on the home screen only, once it is in front.
    if (host == ButtonHost::Home) {
        GameE().OnBackToHomeAnimEnded.Add(*this, [this] { SetupTutorial(); });
        GameE().OnTeamUIClosed.Add(*this, [this] { SetupTutorial(); });
    }
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Add(*this, [this] { EnableButton(); });
}

void UIButtonTeamTournament::OnDestroyed()
{
    GameE().OnTeamTournamentStateChanged.Remove(*this);
    GameE().OnTeamTournamentDataChanged.Remove(*this);
    GameE().OnTeamTournamentTutorialStepDone.Remove(*this);
    GameE().OnBackToHomeAnimEnded.Remove(*this);
    GameE().OnTeamUIClosed.Remove(*this);
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Remove(*this);
    // A flow left waiting on a pointer that is gone would hold every later popup.
    if (std::exchange(holdsPopupFlow, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
}

bool UIButtonTeamTournament::IsEnable() const
{
    return Object().IsActive() && BtnMain->Object().IsActive() && BtnMain->IsInteractable();
}

void UIButtonTeamTournament::ShowScore(int score)
{
    TagPoints->Label->SetText(std::to_string(std::max(score, 0)));
}

void UIButtonTeamTournament::EnableButton()
{
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager)
        return;
    if (!manager->IsEnableButton()) {
        CloseTutorial();
        BtnMain->Object().SetActive(false);
        UITimerIns->StopCountTime();
        GameE().OnEventButtonUpdated();
        return;
    }
    BtnMain->Object().SetActive(true);
    int score = manager->GetTeamScore();
    if (manager->IsRunAnimAddScore)
        if (const Ref<GameCore> core = GameCore::Instance())
            score -= core->GetTotalTournamentScoreInLevel();
    ShowScore(score);

    const bool hasEvent = manager->HasEvent();
    ObjNotif->SetActive(hasEvent && (manager->IsClaim() || UIWrapper::IsNoInternet()));
    ObjProgress->SetActive(hasEvent && manager->IsActive());
    ObjClaim->SetActive(hasEvent && manager->IsClaim());
    if (hasEvent && manager->IsClaim() && WarningAnim)
        WarningAnim->SetupAnimationWarning(0);

    auto& caption = *BtnMain->Caption;
    if (manager->IsCountDown()) {
        UITimerIns->SetTimerCountdown(float(manager->TotalSecondCountdown()));
        caption.SetText(UITimer::Format(manager->TotalSecondCountdown(), true));
    } else {
        UITimerIns->StopCountTime();
        // No rank yet (-1 or 0) shows as the first place.
        if (hasEvent && (manager->IsActive() || manager->IsClaim()))
            caption.SetText("#" + std::to_string(std::max(manager->TeamRank, 1)));
        else
            caption.SetText("");
    }
    GameE().OnEventButtonUpdated();
}

void UIButtonTeamTournament::RunScoreAnim()
{
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager || !manager->IsRunAnimAddScore)
        return;
    manager->IsRunAnimAddScore = false;
    const Ref<GameCore> core = GameCore::Instance();
    const int amount = core ? core->GetTotalTournamentScoreInLevel() : 0;
    const int end = manager->GetTeamScore();
    const int start = std::max(end - amount, 0);
    ShowScore(start);
    if (const Ref<UIEventRewardFlyItemController> fly = UIEventRewardFlyItemController::Instance(); fly && amount > 0)
        fly->AnimateFlyMiniItems({{.Sprite = IconImage->Picture, .Scale = 0.8f}}, std::min(amount, 5),
                                 BtnMain->Object().Position(), Object());
    SceneObject& text = TxtTournamentScore->Object();
    Tweens::NewSequence(*this)
        .AppendInterval(1.2f)
        .AppendCallback([this] { IsDisableClick = true; })
        .Append(Tweens::Scale(text, 1.5f, 0.2f))
        .Append(Tweens::Value(*this, float(start), float(end), 0.5f,
                              [this](float value) { ShowScore(int(std::lround(value))); }))
        .Append(Tweens::Scale(text, 1.f, 0.1f))
        .AppendCallback([this] {
            IsDisableClick = false;
            if (const Ref<TeamTournamentManager> owner = Manager())
                owner->RecalculateLeaderboardRank();
        });
}

void UIButtonTeamTournament::OpenTournamentUI()
{
    if (IsDisableClick)
        return;
    const bool heldFlow = isTutorial && std::exchange(holdsPopupFlow, false);
    CloseTutorial();
    GameE().ButtonTap("btn_team_tournament");
    if (const Ref<TeamTournamentManager> manager = Manager())
        manager->OnTournamentButtonPressed();
    // The screen that the press opens ends the pointer's flow when it closes; a press that opens none lets the
    // queue go on.
    if (heldFlow)
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
}

// The intro's steps

void UIButtonTeamTournament::SetupTutorial()
{
    if (TeamTournamentManager::IsDoneAllTutorialSteps())
        return;
    EnableButton();
    const Ref<TeamTournamentManager> manager = Manager();
    if (!IsEnable() || !manager || !manager->IsActive())
        return;
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    if (flows.IsQueuedFunc(SeqFuncType::TeamTournament) || flows.IsRunningFunc(SeqFuncType::TeamTournament))
        return;
    const Ref<UIButtonTeamTournament> self(this);
    if (!TeamTournamentManager::IsDoneTutorialStep(1))
        flows.OpenFunction(SeqFuncType::TeamTournament, [self] {
            if (self)
                self->RunStep1();
            else
                SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
        });
    else if (!TeamTournamentManager::IsDoneTutorialStep(2))
        flows.OpenFunction(SeqFuncType::TeamTournament, [self] {
            if (self)
                self->RunStep2();
            else
                SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
        });
}

void UIButtonTeamTournament::RunStep1()
{
    if (!IsEnable())
        return SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
    UIWrapper::OpenPopupTeamTournamentTutorial(false, true);
}

void UIButtonTeamTournament::HandleDoneTutorialStep(int step)
{
    if (step != 1 || !IsEnable() || TeamTournamentManager::IsDoneTutorialStep(2))
        return;
    const Ref<UIButtonTeamTournament> self(this);
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::TeamTournament, [self] {
        if (self)
            self->RunStep2();
        else
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
    });
}

void UIButtonTeamTournament::RunStep2()
{
    if (!IsEnable() || isTutorial)
        return SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
    isTutorial = true;
    holdsPopupFlow = true;
    pointerDelay = ShowButtonPointer(*this, *BtnMain, *PanelArrow, *ObjArrow);
}

void UIButtonTeamTournament::CloseTutorial()
{
    if (!std::exchange(isTutorial, false))
        return;
    pointerDelay.Kill();
    HideButtonPointer(*BtnMain, *PanelArrow, *ObjArrow);
    TeamTournamentManager::SetDoneTutorialStep(2);
    if (std::exchange(holdsPopupFlow, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
}

} // namespace quorvel
