// The ways out of the home screen: to a level, to today's puzzle and to the gallery.

#include "engine/motion/Animator.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/NotificationPort.h"
#include "game/ports/TutorialPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/UserProfile.h"
#include "theme/Landscapes.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Surfaces.h"
#include "ui/ports/BattlePassUiPort.h"
#include "ui/ports/GalleryUiPort.h"
#include "ui/ports/QuestUiPort.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {

namespace {

constexpr auto UserPressedPlayKey = "User_Pressed_Play";

// Shared by the Play and daily buttons. It stops the battle pass check that SetupUserInfo turned
// on.
void EndHomeSession()
{
    GameCore::Instance()->IsSessionJustStarted = false;
    Port<BattlePassUiPort>().SetShouldCheckTimeReachZero(false);
}

} // namespace

// A tap before the core is ready is ignored, as there are no levels to check against yet.
void MainMenuBtnHelper::Play()
{
    const GameCore& core = *GameCore::Instance();
    if (!core.Inited())
        return;
    UserProfile& profile = core.Profile();
    // Brings a profile that has run past the end back to the last level: with a maximum of 100, a
    // current level of 100 becomes 99, and so does the highest.
    if (const int lastLevel = core.Levels().GetMaxLevel() - 1; profile.CurrentLevel() > lastLevel) {
        profile.SetHighestLevel(lastLevel);
        profile.SetCurrentLevel(lastLevel);
    }
    GamePlay();
    TrackingButtonTap("btn_home_play");
}

// Starts the exit animation and takes the input hold, then enters the level after TimeZoomScene.
// The hold stays in leavingHold until LoadClassicLevel passes it on.
void MainMenuBtnHelper::GamePlay()
{
    Port<WordRacePort>().StartNewRace({});
    AnimatorMainMenu->Play(GoToGamePlayState);
    leavingHold = SceneTranslate::SetupSceneTranslateStart(*this);
    UserAgreement->SetActive(false);
    EndHomeSession();
    Tweens::After(*this, SceneTranslate::TimeZoomScene, [this] { GoToActionPhase(); });
}

// Goes to the level at once, without the animation and hold of GamePlay. A hidden screen ignores
// the event.
void MainMenuBtnHelper::HandleGoToGamePlay()
{
    if (Object().IsActive())
        GoToActionPhase();
}

void MainMenuBtnHelper::GoToActionPhase()
{
    if (GameCore::Instance()->GetHighestLevel() >= MissionConfig::MissionLevelUnlocked)
        Port<QuestUiPort>().OpenUIMissionPanelVarA(false, {});
    LoadClassicLevel();
    GameE().OnUserGotoActionPhases();
}

void MainMenuBtnHelper::LoadClassicLevel()
{
    GameCore& core = *GameCore::Instance();
    Preferences::SetInt(UserPressedPlayKey, 1);
    core.SetMode(GameMode::Classic);
    // On the controller, since a routine of this screen would stop as the screen hides.
    core.StartRoutine(core.LoadCurrentLevelData([this, &core] {
        // Runs when the level's data is in; home covers the board until then.
        GameE().SetupGameplayBG();
        UncoverLevel();
        // A won level whose step was never taken moves on to the next one instead of being
        // resumed.
        if (core.Profile().IsQuitInGameOver())
            core.NextLevel(true);
        else
            core.StartOrResumeLevel();
    }));
    // Hands the hold over to the transition. Routes that skip GamePlay, such as
    // HandleDailyChallengeBack, took none of their own.
    SceneTranslate::Instance()->SetupAfterSceneSetupDone(std::move(leavingHold));
}

// The screen is hidden first, as Dissolve expects, and its backdrop then melts away over the
// level.
void MainMenuBtnHelper::UncoverLevel()
{
    Object().SetActive(false);
    motion.Dissolve();
}

// Once today's puzzle is done, the button leads to the gallery, with no zoom or hold. Otherwise
// the landscape is prepared before the zoom starts, and the puzzle is loaded after it.
void MainMenuBtnHelper::PlayDailyChallenge()
{
    AnimatorMainMenu->Play(GoToGamePlayState);
    if (GameCore::Instance()->IsDoneDailyChallengeToday) {
        LoadDailyChallengeGallery();
    } else {
        kit::PrepareBackdrop(theme::DailyLandscape());
        leavingHold = SceneTranslate::SetupSceneTranslateStart(*this);
        Tweens::After(*this, SceneTranslate::TimeZoomScene, [this] { GoToDailyPuzzle(); });
    }
    Port<TutorialPort>().ResetTutorialDaily1();

    EndHomeSession();
    Preferences::SetInt(PlayerPrefKey::IsPlayDailyChallenge, 1);
    TrackingButtonTap("btn_home_playDC");
    Port<NotificationPort>().RecheckNotifications();
}

// The daily counterpart of LoadClassicLevel. It does not raise SetupGameplayBG itself, and has no
// won level to step past, so it simply starts or resumes.
void MainMenuBtnHelper::GoToDailyPuzzle()
{
    GameCore& core = *GameCore::Instance();
    core.SetMode(GameMode::DailyChallenge);
    core.StartRoutine(core.LoadCurrentLevelDataDailyChallenge([this, &core] {
        UncoverLevel();
        core.StartOrResumeLevel();
    }));
    SceneTranslate::Instance()->SetupAfterSceneSetupDone(std::move(leavingHold));
    GameE().OnUserGotoActionPhases();
}

void MainMenuBtnHelper::LoadDailyChallengeGallery()
{
    UIWrapper::OpenUI(UIType::DailyChallengeGallery);
    // Taking the stars also clears them, so a win is shown once: after 3 stars the gallery gets
    // true and then 3, and on the next visit false. A win with 0 stars still counts, since the
    // optional holds a value.
    const std::optional<int> stars = std::exchange(DCNumberStar, std::nullopt);
    Port<GalleryUiPort>().SetDataGallery(stars.has_value());
    if (stars)
        Port<GalleryUiPort>().HandleDailyChallengeWin(*stars);
    Object().SetActive(false);
}

// The flag and the mode are set before the screen is activated, because the refresh on enabling
// reads both. Still in daily mode, it would open the gallery again and hide this screen.
void MainMenuBtnHelper::HandleDailyChallengeBack(bool isGoToAP)
{
    GameCore& core = *GameCore::Instance();
    core.IsNotShowDCReward = isGoToAP;
    core.SetMode(GameMode::Classic);
    Object().SetActive(true);
    if (isGoToAP)
        LoadClassicLevel();
}

void MainMenuBtnHelper::SetupLayerBtnCollectionDCGallery() const
{
    Port<GalleryUiPort>().SetupLayerTutorialBtnCollection();
}

void MainMenuBtnHelper::ResetLayerBtnCollectionDCGallery() const
{
    Port<GalleryUiPort>().ResetLayerTutorialBtnCollection();
}

void MainMenuBtnHelper::OnButtonSaveProgressClick()
{
    if (!UIWrapper::IsNoInternetAndShowPopup())
        UIWrapper::OpenUI(UIType::UISaveProgress);
}

} // namespace quorvel
