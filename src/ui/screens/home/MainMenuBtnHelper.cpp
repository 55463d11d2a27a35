/*
 * Fills the home screen from the profile and refreshes it when the screen is enabled, at start and
 * after cloud data arrives. All of these go through SetupUserInfo, which does nothing until
 * OnStart has set isInit, and which hands over to the gallery in daily challenge mode. Whatever
 * must wait for GameCore to be ready is left to FinishStart.
 */
#include "ui/screens/home/MainMenuBtnHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Animator.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"
#include "theme/Landscapes.h"
#include "ui/framework/CanvasValidator.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Surfaces.h"
#include "ui/ports/BattlePassUiPort.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/ports/QuestUiPort.h"
#include "ui/screens/gameplay/boosters/BeeButton.h"
#include "ui/screens/home/BackkeyFunction.h"
#include "ui/widgets/CloseButtonHelper.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

/// A replay in which nothing has been found gives way to the newest level.
void DropIdleReplay(UserProfile& profile)
{
    if (profile.CurrentLevel() < profile.HighestLevel() && profile.BonusWordFounded().empty() &&
        UserProfile::GetRevealedWords(false).empty())
        profile.SetCurrentLevel(profile.HighestLevel());
}

/// Takes the step that the level-complete popup was left before.
void StepPastWonLevel(UserProfile& profile, const LevelReader& levels)
{
    // The last playable level is GetMaxLevel() - 1: with a maximum of 100, level 98 steps to 99
    // and 99 stays. A replay of 20 with 50 as the highest steps to 21, and then jumps to 50 if
    // nothing has been found in 21.
    if (profile.CurrentLevel() < levels.GetMaxLevel() - 1)
        profile.SetCurrentLevel(profile.CurrentLevel() + 1);
    profile.IsQuitInGameOver() = false;
    DropIdleReplay(profile);
}

// Does nothing until the core is ready. A first refresh may come too early for it, so FinishStart
// calls it again.
void PrepareNextLandscape(const GameCore& core)
{
    if (core.Inited())
        kit::PrepareBackdrop(theme::ChapterLandscape(core.GetCurrentChapter()));
}

SceneObject& ObjectOf(UIType sceneView)
{
    return UIWrapper::GetUI(sceneView, true)->Object();
}

} // namespace

void MainMenuBtnHelper::AddListener()
{
    GameE().GoToActionPhase.Add(*this, &MainMenuBtnHelper::HandleGoToGamePlay);
    GameE().OnDailyChallengeBack.Add(*this, &MainMenuBtnHelper::HandleDailyChallengeBack);
    GameE().OnDailyChallengeWin.Add(*this, &MainMenuBtnHelper::HandleDailyChallengeWin);
    GameE().BackendUpdateDataCloud.Add(*this, &MainMenuBtnHelper::UpdatePlayerInfo);
    GameE().SetupGameplayBG.Add(*this, [this] { isOverLevel = true; });
}

void MainMenuBtnHelper::OnEnabled()
{
    // isStarted is set when the screen is first disabled, so the first showing is not announced as
    // a return.
    if (isStarted && GameCore::Instance()->Mode() != GameMode::DailyChallenge)
        GameE().OnUserBackToMainMenu();
    SetupUserInfo();
    Sound().PlaySongHomeScreen();
}

void MainMenuBtnHelper::OnStart()
{
    // The controller may have blocked taps already, when there was nothing to catch them yet.
    SceneTranslate& transition = *SceneTranslate::Instance();
    transition.PreventClickObjectGamePlay = ObjectOf(UIType::PreventClick).SetActive(transition.IsBlockClickAP());
    // Must come before the call below, which would otherwise return without filling anything.
    isInit = true;
    SetupUserInfo();
    if (Preferences::GetString(PlayerPrefKey::DateFirstLaunch).empty())
        Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    CanvasValidatorInstance->SetEnabled(true);
    StartRoutine(FinishStart());
}

// Completes the start once the core is ready. The won level's step comes before the landscape,
// since it can change the chapter to prepare.
Routine MainMenuBtnHelper::FinishStart()
{
    const auto core = GameCore::Instance();
    co_await WaitUntil{[core] { return core->Inited(); }};

    if (core->Profile().IsQuitInGameOver()) {
        StepPastWonLevel(core->Profile(), core->Levels());
        // SetupUserInfo has already written the level from before the step, so the label is
        // written again.
        ShowLevel();
    }
    PrepareNextLandscape(*core);

    BtnChapter->ObjectsToOpen.emplace_back(ObjectOf(UIType::ChapterScroller));
    BtnChapter->ObjectsToClose.emplace_back(Object());
    BtnSetting->ObjectsToOpen.emplace_back(ObjectOf(UIType::Setting));
}

// If this comes before OnStart, SetupUserInfo returns at once and OnStart does the filling. It can
// also come while the screen is hidden, hence the IsActive checks further down.
void MainMenuBtnHelper::UpdatePlayerInfo()
{
    Log::Info(LogStrings::BackendMgr("UPDATE PLAYER INFO"));
    SetupUserInfo();
}

void MainMenuBtnHelper::SetupUserInfo()
{
    if (!isInit)
        return;
    GameCore& core = *GameCore::Instance();
    // The gallery takes this screen's place and hides it, so none of the rest is needed.
    if (core.Mode() == GameMode::DailyChallenge)
        return LoadDailyChallengeGallery();

    GameE().SetupHomeBG();
    // At launch the step past a won replay is still to come, and taken from the newest level it would skip that one.
    if (isStarted || !core.Profile().IsQuitInGameOver())
        DropIdleReplay(core.Profile());
    AnimatorMainMenu->Play(BackToHomeState);
    // Follows DropIdleReplay, which may have changed the current level.
    ShowLevel();
    TxtBrilliance->SetText(fmt::format("<sprite index=0>{}", core.Profile().BrilliancePoint()));
    GameE().ScreenView("scr_home");

    // Settled before RefreshFeatureButtons, because HandleInitMissionDone reads it to keep the
    // mission button away during this lesson. Without a gallery view the tutorial is not asked at
    // all.
    isOverlappedTutorialDC =
        UIWrapper::HasView(UIType::DailyChallengeGallery) && Port<TutorialPort>().SetupTutorialDaily1();
    SetupNewObj(!core.IsDoneDailyChallengeToday);
    RefreshFeatureButtons();

    // The check begins one level early: if decoration unlocks at 20, finishing 19 is enough. It is
    // skipped when HandleDailyChallengeBack is about to go straight on to a level.
    if (!isOverlappedTutorialDC && !core.IsNotShowDCReward &&
        core.GetHighestFinishedLevel() >= DecorationSetting::LevelUnlockDecoration - 1)
        Port<DecorationUiPort>().HandleCheckDecorationMainMenu();
    // A refresh of a hidden screen must not turn this check on; EndHomeSession turns it off on the
    // way out.
    Port<BattlePassUiPort>().SetShouldCheckTimeReachZero(Object().IsActive());
    PrepareNextLandscape(core);
}

void MainMenuBtnHelper::ShowLevel()
{
    TxtStage->SetText(fmt::format("LEVEL {}", UserProfile::Instance()->CurrentLevel()));
}

void MainMenuBtnHelper::RefreshFeatureButtons()
{
    using enum ButtonSlot;
    Port<DecorationUiPort>().RefreshSchedule();
    Port<DecorationUiPort>().CheckAfterRefreshSchedule();
    for (const ButtonSlot slot : {Decoration, WeeklyEvent, PiggyBank, HolidayOffer, BattlePass})
        Buttons[slot].EnableButton();
    Port<BattlePassUiPort>().RefreshBattlePassButtonsAnimations();
    for (const ButtonSlot slot : {UserSurvey, Tournament, TeamTournament})
        Buttons[slot].EnableButton();
    BeeButtonIns->SetupBeeButtonMainMenu();
    HandleInitMissionDone();
}

// The running mission's type picks its place: Var_A_Consecutive lights the tag, Var_B_Overlapping
// the button, so the two are not on together. With no mission running, the type is None and both
// are off.
void MainMenuBtnHelper::HandleInitMissionDone()
{
    if (!Object().IsActive())
        return;
    const auto& quests = Port<QuestPort>();
    const MissionType running = quests.IsMissionRunning() ? quests.CurrentMissionType() : MissionType::None;
    MissionTag->SetActive(running == MissionType::Var_A_Consecutive);

    FeatureButton& missionButton = Buttons[ButtonSlot::Mission];
    const bool isEnabled = !isOverlappedTutorialDC && running == MissionType::Var_B_Overlapping;
    if (isEnabled)
        Port<QuestUiPort>().SetupTutorialDailyQuestFirstOpenVarB(missionButton);
    missionButton.EnableButton(isEnabled);
}

void MainMenuBtnHelper::SetupNewObj(bool isActive)
{
    NewObj->SetActive(isActive);
}

void MainMenuBtnHelper::SetBackKeyHome(bool isActive)
{
    MenuBackKeyFix->SetEnabled(isActive);
}

void MainMenuBtnHelper::TrackingButtonTap(const std::string& buttonId)
{
    GameE().ButtonTap(buttonId);
}

Ref<MainMenuBtnHelper> UIWrapper::GetMainMenuBtnHelper()
{
    return GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper);
}

} // namespace quorvel
