/*
 * Shows quest progress on a screen button and routes its taps to the view of the running variant.
 * Game events drive it: progress values go to UpdateProcessBar, which sets bar and caption and
 * then calls UpdateWarningObject, the one place that decides on the badge and hides a finished
 * button. Quest state is read from the mission manager on each call, and without a manager the
 * refresh and the click do nothing more.
 */
#include "engagement/quests/UIButtonMission.h"

#include "engagement/quests/MissionManager.h"
#include "engagement/quests/QuestShortcuts.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/UIButtonMissionAnim.h"

namespace quorvel {

namespace {

MissionManager* Manager()
{
    return MissionManager::Instance().Get();
}

} // namespace

FeatureButton& UIButtonMission::Build(SceneObject& object, ButtonHost host)
{
    using namespace kit;
    auto& button = object.Add<UIButtonMission>();
    button.host = host;
    // Only the starting value: the two-argument EnableButton can change the phase later, and
    // clicks read whatever was set last.
    button.isActionPhase = host == ButtonHost::Gameplay;
    object.Add<LinearLayout>(LayoutOptions{});
    (Column(IconButton{.into = &button.BtnMission,
                       .name = "Quests",
                       .icon = Sprite::Emoji("📜"),
                       .caption = " ",
                       .onClick =
                           [&button] {
                               // Tested at tap time, so DisableClick works at once on a button
                               // that is already built.
                               if (!button.IsDisableClick)
                                   button.HandleMissionButtonClick();
                           }},
            ProgressBar{.into = &button.ImgProgressMission, .size = {120, 24}}) |
     Spacing(CaptionOverhang + Step) | Into(&button.GoMission) | Hidden())
        .Build(object);
    button.BtnMission->Badge->SetText("!");
    button.WarningObject = button.BtnMission->Badge->Object();
    // Starts hidden, because UpdateWarningObject starts the animation only when it finds the badge
    // inactive.
    button.WarningObject->SetActive(false);
    button.WarningAnim = UIButtonMissionAnim::Attach(button.BtnMission->Object(), *button.WarningObject);
    return button;
}

void UIButtonMission::OnCreated()
{
    GameE().UpdateMissionProgressBar.Add(*this, [this](float value) { UpdateProcessBar(value); });
    GameE().ChangeStatusMissionItem.Add(*this, [this] { UpdateWarningObject(); });
    GameE().ResetMission.Add(*this, [this] { HandleResetMission(); });
    GameE().MissionUpdateStats.Add(*this, [this] { ShowAnimMissionFound(); });
}

FeatureButton& UIButtonMission::BuildVarA(SceneObject& object, ButtonHost host)
{
    // The cast holds because Build creates a UIButtonMission and returns it as its base type.
    auto& button = static_cast<UIButtonMission&>(Build(object, host));
    // OnStart reads this flag to skip registration, so it has to be set before the object starts.
    button.isVariantACopy = true;
    return button;
}

void UIButtonMission::OnStart()
{
    if (MissionManager* manager = Manager(); manager && !isVariantACopy)
        manager->RegisterQuestButton(host, *this);
}

void UIButtonMission::EnableButton(bool isEnable)
{
    EnableButton(isEnable, isActionPhase);
}

void UIButtonMission::EnableButton(bool isEnable, bool isAP)
{
    isActionPhase = isAP;
    // Enabling can still end with a hidden button: UpdateProcessBar below leads to
    // UpdateWarningObject, which switches GoMission off when the collected count has reached the
    // total.
    GoMission->SetActive(isEnable);
    if (!isEnable)
        return;
    if (MissionManager* manager = Manager()) {
        // The manager refreshes its progress first, then the value is read back for the bar.
        manager->UpdateMissionProgressBar(false);
        UpdateProcessBar(manager->GetProgressMission());
    }
}

void UIButtonMission::UpdateProcessBar(float value)
{
    ImgProgressMission->SetFraction(value);
    if (MissionManager* manager = Manager())
        BtnMission->Caption->SetText(manager->GetTextProgressMission());
    UpdateWarningObject();
}

void UIButtonMission::UpdateWarningObject()
{
    MissionManager* manager = Manager();
    if (!manager)
        return;
    int total = 0;
    switch (manager->CurrentMissionType()) {
    case MissionType::Var_A_Consecutive:
        total = MissionConfig::TotalMissionPerDayVarA;
        WarningObject->SetActive(false);
        break;
    case MissionType::Var_B_Overlapping: {
        total = MissionConfig::TotalMissionPerDayVarB;
        const bool collectable = manager->IsAvailableMissionCollect();
        // This runs on every progress change, so the animation is set up only on the step from
        // hidden to shown. Otherwise each event would start it over.
        if (collectable && !WarningObject->IsActiveSelf()) {
            WarningObject->SetActive(true);
            WarningAnim->SetupAnimationWarning(0);
        } else if (!collectable) {
            WarningAnim->StopAnimationWarning();
            WarningObject->SetActive(false);
        }
        break;
    }
    case MissionType::None: break;
    }
    // Without a variant there are no quests to collect, so the total of none is reached at once.
    if (manager->GetTotalMissionCollected() >= total)
        GoMission->SetActive(false);
}

void UIButtonMission::HandleMissionButtonClick()
{
    MissionManager* manager = Manager();
    if (!manager)
        return;
    switch (manager->CurrentMissionType()) {
    case MissionType::Var_B_Overlapping:
        if (isActionPhase) {
            manager->TrackingTutorialQuest("daily_quest_actionphase", MissionConfig::DailyQuestActionPhaseKey);
            // The ads break timer stays stopped while the panel is open; the variant B panel
            // starts it again in HandleClosePopup.
            GameCore::Instance()->StopAdsBreakTimer(false);
        }
        manager->ResetTutorialDailyQuestFirstOpenVarB(*this);
        UIWrapper::OpenUIMissionFullVarB();
        break;
    case MissionType::Var_A_Consecutive:
        UIWrapper::OpenUI(UIType::UIMissionDetailsVarA);
        if (isActionPhase)
            manager->TrackingTutorialQuest("daily_quest_actionphase", MissionConfig::DailyQuestActionPhaseKey);
        break;
    case MissionType::None: break;
    }
}

void UIButtonMission::HandleResetMission()
{
    ImgProgressMission->SetFraction(0);
    UpdateWarningObject();
}

void UIButtonMission::ShowAnimMissionFound()
{
    // Updates that arrive during a pulse are dropped, not queued. The flag clears after four steps
    // of 0.25 s, so one pulse takes a second.
    if (!GoMission->IsActive() || isAnimPlaying)
        return;
    isAnimPlaying = true;
    SceneObject& look = *GoMission;
    // An unfinished tween is removed and the scale put back to 1, so the pulse does not start from
    // a half-grown size.
    Tweens::Kill(look);
    look.SetLocalScale(1);
    Tweens::NewSequence(look)
        .Append(Tweens::Scale(look, 1.2f, 0.25f))
        .Append(Tweens::Scale(look, 1, 0.25f))
        .Append(Tweens::Scale(look, 1.2f, 0.25f))
        .Append(Tweens::Scale(look, 1, 0.25f))
        .AppendCallback([this] { isAnimPlaying = false; });
}

} // namespace quorvel
