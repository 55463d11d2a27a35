#include "teams/tournament/UIButtonTeamTournament.h"

#include "game/hubs/GameEvents.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/tournament/TeamTournamentScreens.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

#include <algorithm>

namespace quorvel {
namespace {

Ref<TeamTournamentManager> Manager()
{
    return TeamTournamentManager::Instance();
}

/// At most so many copies of the icon fly to the button after a won level.
constexpr int MaxFlyingIcons = 5;

} // namespace

FeatureButton& UIButtonTeamTournament::Build(SceneObject& object, ButtonHost host)
{
    auto& button = object.Add<UIButtonTeamTournament>();
    button.host = host;
    button.BuildBody(object, host,
                     {.name = "TeamTournament", .icon = theme::Emoji::Team(), .flow = SeqFuncType::TeamTournament},
                     &button.BtnMain);
    return button;
}

void UIButtonTeamTournament::OnCreated()
{
    GameE().OnTeamTournamentStateChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTeamTournamentDataChanged.Add(*this, [this] { EnableButton(); });
    GameE().OnTeamTournamentTutorialStepDone.Add(*this, [this](int step) { HandleDoneTutorialStep(step); });
    // The intro is offered on the home screen only, once it is in front.
    if (host == ButtonHost::Home) {
        GameE().OnButtonNextAnimEnded.Add(*this, [this] { SetupTutorial(); });
        GameE().OnBackToHomeAnimEnded.Add(*this, [this] {
            RefreshRank();
            SetupTutorial();
        });
        GameE().OnTeamUIClosed.Add(*this, [this] { SetupTutorial(); });
    }
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Add(*this, [this] { EnableButton(); });
}

void UIButtonTeamTournament::OnDisabled()
{
    // The screen went away under the pointer, as when Play is pressed before the panel shows: the pointer ends its turn
    // so that the queue goes on, and the step stays to do for when the home screen is back in front.
    if (HidePointer())
        ReleasePopupFlow();
}

void UIButtonTeamTournament::OnDestroyed()
{
    GameE().OnTeamTournamentStateChanged.Remove(*this);
    GameE().OnTeamTournamentDataChanged.Remove(*this);
    GameE().OnTeamTournamentTutorialStepDone.Remove(*this);
    GameE().OnButtonNextAnimEnded.Remove(*this);
    GameE().OnBackToHomeAnimEnded.Remove(*this);
    GameE().OnTeamUIClosed.Remove(*this);
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Remove(*this);
    TournamentButtonBody::OnDestroyed();
}

std::optional<TournamentButtonBody::Record> UIButtonTeamTournament::Read() const
{
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager)
        return std::nullopt;
    return RecordOf(*manager, {.isEnabled = manager->IsEnableButton(),
                               .hasEvent = manager->HasEvent(),
                               .score = manager->GetTeamScore(),
                               // No rank yet (-1, or 0 for a team not in the bracket) shows no place at all.
                               .rank = manager->TeamRank});
}

void UIButtonTeamTournament::OnEnabled()
{
    EnableButton();
    RefreshRank();
}

void UIButtonTeamTournament::RefreshRank()
{
    // The other teams score meanwhile: the bracket is fetched again as the button shows, at most every ten seconds,
    // so that the rank is not the one of the run's first fetch, nor none until the screen is opened.
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager || !manager->HasEvent() || !(manager->IsActive() || manager->IsClaim()) ||
        !manager->DataIns().HasStartedEvent || !manager->IsNeedRequestNewDataTournament())
        return;
    manager->RequestTournamentData({});
}

void UIButtonTeamTournament::RunScoreAnim()
{
    const Ref<TeamTournamentManager> manager = Manager();
    if (!manager || !manager->IsRunAnimAddScore)
        return;
    manager->IsRunAnimAddScore = false;
    PlayScoreAnim(manager->GetTeamScore(), IconImage->Picture, MaxFlyingIcons, [] {
        if (const Ref<TeamTournamentManager> owner = Manager())
            owner->RecalculateLeaderboardRank();
    });
}

void UIButtonTeamTournament::OpenTournamentUI()
{
    if (IsDisableClick)
        return;
    const bool heldFlow = isTutorial && HandOverPopupFlow();
    CloseTutorial();
    GameE().ButtonTap("btn_team_tournament");
    if (const Ref<TeamTournamentManager> manager = Manager())
        manager->OnTournamentButtonPressed();
    // The screen that the press opens ends the pointer's flow when it closes; a press that opens none lets the
    // queue go on.
    if (heldFlow)
        EndPopupFlow();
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
    if (!TeamTournamentManager::IsDoneTutorialStep(1))
        QueueStep(&UIButtonTeamTournament::RunStep1);
    else if (!TeamTournamentManager::IsDoneTutorialStep(2))
        QueueStep(&UIButtonTeamTournament::RunStep2);
}

void UIButtonTeamTournament::QueueStep(void (UIButtonTeamTournament::*step)())
{
    const Ref<UIButtonTeamTournament> self(this);
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::TeamTournament, [self, step] {
        if (self)
            ((*self).*step)();
        else
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamTournament);
    });
}

void UIButtonTeamTournament::RunStep1()
{
    if (!IsEnable())
        return EndPopupFlow();
    UIWrapper::OpenPopupTeamTournamentTutorial(false, true);
}

void UIButtonTeamTournament::HandleDoneTutorialStep(int step)
{
    if (step != 1 || !IsEnable() || TeamTournamentManager::IsDoneTutorialStep(2))
        return;
    QueueStep(&UIButtonTeamTournament::RunStep2);
}

void UIButtonTeamTournament::RunStep2()
{
    if (!IsEnable() || isTutorial)
        return EndPopupFlow();
    HoldPopupFlow();
    ShowPointer();
}

void UIButtonTeamTournament::CloseTutorial()
{
    if (!HidePointer())
        return;
    TeamTournamentManager::SetDoneTutorialStep(2);
    ReleasePopupFlow();
}

} // namespace quorvel
