#include "teams/button/UIButtonTeam.h"

#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "teams/TeamShortcuts.h"
#include "teams/edit/BadgeIcon.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/widgets/UIButtonMissionAnim.h"

namespace quorvel {
namespace {

int HighestLevel()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core ? core->GetHighestLevel() : 0;
}

/// The home screen is in front, free and not on its way to a level: the only place where the button's lesson may
/// show. The home screen stays under a level, and its button with it.
bool IsHomeInFront()
{
    const Ref<GameCore> core = GameCore::Instance();
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    return core && tutorial && !GameCore::IsInAP && !core->isMenuAnimationRunning &&
           UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper) && !UIWrapper::IsOpeningPopupOrTutorial() &&
           tutorial->CurrentTutorialStep() == TutorialStep::NONE &&
           tutorial->CurrentTeamTutorialStep() == TeamTutorialStep::None;
}

} // namespace

FeatureButton& UIButtonTeam::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& team = object.Add<UIButtonTeam>();
    object.Add<LinearLayout>(LayoutOptions{});
    const IconButton look{.into = &team.button,
                          .name = "Team",
                          .icon = theme::Emoji::Team(),
                          .caption = "Team",
                          .onClick = [&team] { team.OnClick(); },
                          .sound = Silent};
    SceneObject& pressable = look.Build(object);
    team.display = pressable;
    team.staticBadgeIcon = team.button->Icon->Object();
    (BadgeIcon::Template(&team.dynamicBadgeIcon, 104) | At(Anchor::Center) | Hidden()).Build(pressable);
    team.dynamicBadgeIcon->isOwner = true;
    (Picture{.sprite = theme::Icon::Lock(), .size = {56, 56}, .tint = theme::Ink} | At(Anchor::BottomRight, {-16, 40}) |
     Named("TeamLock") | Into(&team.lockObj))
        .Build(pressable);
    team.notificationIcon = team.button->Badge->Object();
    team.button->Badge->SetText("1");
    team.notificationIcon->SetActive(false);
    team.warningAnim = UIButtonMissionAnim::Attach(pressable, *team.notificationIcon);
    object.SetActive(host == ButtonHost::Home);
    pressable.SetActive(false);
    return team;
}

void UIButtonTeam::OnCreated()
{
    GameE().OnBackToHomeAnimEnded.Add(*this, [this] { HandleCheckFirstTrigger(); });
    Subscribe();
}

void UIButtonTeam::Subscribe()
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (isSubscribed || !wrapper)
        return;
    isSubscribed = true;
    wrapper->OnTeamInfoUpdated.Add(*this, [this] { SetupIcon(); });
    wrapper->OnSignInCompleted.Add(*this, [this] { SetupIcon(); });
    wrapper->OnHasUnreadMessage.Add(*this, [this](bool hasUnread) { OnHasUnreadMessage(hasUnread); });
}

void UIButtonTeam::OnEnabled()
{
    CheckEnable();
    // A routine ends for good when its object is hidden, so the wait for the sign-in starts again each time.
    if (!isSetup)
        StartRoutine(SetUp());
}

Routine UIButtonTeam::SetUp()
{
    co_await WaitUntil{[] {
        const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
        return wrapper && wrapper->HasSignedIn();
    }};
    Subscribe();
    SetupIcon();
    isSetup = true;
    HandleCheckFirstTrigger();
}

bool UIButtonTeam::IsShowButton() const
{
    return IsShowButton(HighestLevel());
}

bool UIButtonTeam::IsEnable() const
{
    return display->IsActiveSelf() && !lockObj->IsActiveSelf() && isSetup;
}

bool UIButtonTeam::IsLocked() const
{
    return lockObj->IsActiveSelf();
}

void UIButtonTeam::CheckEnable()
{
    const int highest = HighestLevel();
    display->SetActive(IsShowButton(highest));
    lockObj->SetActive(IsLockedAt(highest));
    GameE().OnEventButtonUpdated();
}

void UIButtonTeam::SetupIcon()
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (!wrapper || !wrapper->HasSignedIn())
        return;
    const bool inGroup = wrapper->IsInGroup();
    if (inGroup)
        dynamicBadgeIcon->SetupMyTeamBadge();
    dynamicBadgeIcon->Object().SetActive(inGroup);
    staticBadgeIcon->SetActive(!inGroup);
}

void UIButtonTeam::OnHasUnreadMessage(bool hasUnread)
{
    notificationIcon->SetActive(hasUnread);
    if (hasUnread && warningAnim)
        warningAnim->SetupAnimationWarning(0);
}

void UIButtonTeam::HandleCheckFirstTrigger()
{
    CheckEnable();
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (!IsEnable() || !wrapper || wrapper->IsTutorialStepDone(int(TeamTutorialStep::Step1)))
        return;
    SequenceFunctionMgr::Instance()->OpenFunction(SeqFuncType::TeamFeature, [button = Ref(*this)] {
        // A hidden button runs no routine, and has no lesson to show.
        if (button && button->Object().IsActive())
            button->lessonRoutine = button->StartRoutine(button->OfferLesson());
        else
            SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
    });
}

Routine UIButtonTeam::OfferLesson()
{
    isOfferingLesson = true;
    // The queue may run the flow inside the home screen's arrival, which is still marked as moving until it returns.
    co_await NextFrame{};
    isOfferingLesson = false;
    // The queue may also come to it after the player has gone to a level, or while something else is in front: it is
    // offered again when the home screen next comes back, and the queue goes on meanwhile. Once it shows, the team
    // screen that the button opens releases the queue when it closes.
    const Ref<TutorialManager> tutorial = TutorialManager::Instance();
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (IsEnable() && display->IsActive() && IsHomeInFront() && wrapper &&
        !wrapper->IsTutorialStepDone(int(TeamTutorialStep::Step1)))
        tutorial->SetupTeamTutorialStep(TeamTutorialStep::Step1, *display);
    else
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
}

void UIButtonTeam::OnDisabled()
{
    // Its routine has ended with the object: the flow that it was to end is released here.
    if (std::exchange(isOfferingLesson, false))
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
}

void UIButtonTeam::OnClick()
{
    if (IsDisableClick)
        return;
    clickRoutine.Stop();
    clickRoutine = StartRoutine(Click());
}

Routine UIButtonTeam::Click()
{
    // A tap that opens no team screen leaves nothing to release the queue that the lesson held.
    const auto release = [] { SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature); };
    if (UIWrapper::IsNoInternetAndShowPopup() || IsLocked())
        co_return release();
    if (!isSetup)
        UIWrapper::OpenUILoading(UILoadingType::TEAM_FEATURE, false, false, 2);
    co_await WaitUntil{[this] { return isSetup; }};
    UIWrapper::CloseUILoading(UILoadingType::TEAM_FEATURE);
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (!wrapper || !wrapper->HasSignedIn() || !IsEnable())
        co_return release();
    if (wrapper->IsInGroup())
        UIWrapper::OpenUITeamChat(false);
    else
        UIWrapper::OpenUITeamGroup();
    GameE().ButtonTap("btn_team");
}

} // namespace quorvel
