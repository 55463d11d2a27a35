// The tutorial's steps of the daily challenge: the home screen's daily button, the first butterfly word, collecting
// butterflies, playing each day and the photo collection.
//
// The first three are one run. It holds the popup queue's daily slot from the request of the first step, so that no
// automatic popup comes between them, and frees it at the end of the third, or when the puzzle is won or left without
// the third ever being asked for. The last two come on later days and run outside the queue.

#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/tutorial/GameSettingsTutorial.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UIPanelTutorial.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

using namespace GameSettingsTutorial;

namespace {

/// The box's height above the centre of the panel, for the second step's two places.
constexpr float Daily2Top = 750;
constexpr float Daily2Bottom = 198;
/// Between the right arrow's tip and the daily button's left edge.
constexpr float ArrowGap = 0.2f;

Action Announce(int number, const char* name)
{
    return [number, name] { GameE().TutorialDailyStep(number, name); };
}

/// The puzzle is still on screen: a player who left it during the wait has gone past the step.
bool IsInDailyPuzzle()
{
    return GameCore::IsInAP && GameCore::Instance()->Mode() == GameMode::DailyChallenge;
}

void LiftButterflies(Spotlight& light)
{
    GameCore::Instance()->SetLayerButterFly();
    light.OnClear([] { GameCore::Instance()->ResetLayerButterFly(); });
}

} // namespace

bool TutorialManager::SetupTutorialDaily1()
{
    if (IsDone(PlayerPrefKey::TutDailyStart) || GameCore::Instance()->GetHighestLevel() < StageUnlockDailyChallenge)
        return false;

    const auto show = [this](Spotlight& light) {
        ShowDailyButton(true);
        SceneObject& button = *GetUIMainMenu().BtnDailyChallenge;
        const Rect area = button.WorldRect();
        light.Point(GetRightArrow(), {area.min.x - ArrowGap, area.Center().y});
        light.Lift(button, Spotlight::Touch::Unchanged);
    };
    isHoldingDailySlot = true;
    SequenceFunctionMgr::Instance()->OpenTutorialDC([this, show] {
        Teach({.step = TutorialStep::STEP9_DAILYSTART,
               .doneKey = PlayerPrefKey::TutDailyStart,
               .box = {-45, {900, 280}, DailyTutorial1, false},
               .leavesWheelLive = true,
               .stopsAdsBreakTimer = true,
               .isStillDue = [this] { return IsStillOnHome(); },
               .onStart = Announce(1, GameSettingsTracking::DailyStep1StartPlay),
               .onShow = show});
    });
    return true;
}

bool TutorialManager::IsStillOnHome()
{
    // Its leaving for a level starts with an animation, before the screen goes.
    if (UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper) && !GameCore::Instance()->isMenuAnimationRunning)
        return true;
    // The step comes again with the home screen; until then the popup queue goes on.
    ReleaseDailyRun();
    return false;
}

void TutorialManager::ResetTutorialDaily1()
{
    if (!IsDone(PlayerPrefKey::TutDailyStart))
        Finish(TutorialStep::STEP9_DAILYSTART);
}

bool TutorialManager::IsShowTutorialDaily2() const
{
    return !IsDone(PlayerPrefKey::TutDaily2);
}

void TutorialManager::SetupTutorialDaily2(bool isShowInTop, const std::string& word)
{
    const auto show = [word](Spotlight& light) {
        LiftButterflies(light);
        light.LiftWheel();
        light.LiftWord(word);
    };
    Teach({.step = TutorialStep::STEP10_DAILY2,
           .doneKey = PlayerPrefKey::TutDaily2,
           .box = {isShowInTop ? Daily2Top : Daily2Bottom,
                   {950, 270},
                   fmt::format(fmt::runtime(DailyTutorial2), word),
                   false},
           .leavesWheelLive = true,
           .stopsAdsBreakTimer = true,
           .isStillDue = IsInDailyPuzzle,
           .onStart = Announce(2, GameSettingsTracking::DailyStep2ConnectFirstWord),
           .onShow = show});
}

void TutorialManager::ResetTutorialDaily2(const std::string& word)
{
    if (!IsDone(PlayerPrefKey::TutDaily2))
        Finish(TutorialStep::STEP10_DAILY2);
}

void TutorialManager::SetupTutorialDaily3()
{
    if (GameCore::Instance()->GetHighestLevel() < StageUnlockDailyChallenge)
        return;
    const auto show = [](Spotlight& light) {
        light.LiftWord(GameCore::Instance()->WordRevealsTutorialDaily);
        LiftButterflies(light);
    };
    Teach({.step = TutorialStep::STEP11_DAILY3,
           .doneKey = PlayerPrefKey::TutDaily3,
           .box = {-190, {900, 400}, DailyTutorial3},
           .stopsAdsBreakTimer = true,
           .isStillDue = IsInDailyPuzzle,
           .onStart = Announce(3, GameSettingsTracking::DailyStep3CollectButterFly),
           .onShow = show,
           .onEnd = [this] { ReleaseDailyRun(); }});
}

void TutorialManager::SetupTutorialDaily4()
{
    Teach({.step = TutorialStep::STEP12_DAILY4,
           .doneKey = PlayerPrefKey::TutDaily4,
           .box = {-539, {800, 350}, DailyChallengeTutorial4},
           .stopsAdsBreakTimer = true,
           .endsFlow = false,
           .onStart = Announce(4, GameSettingsTracking::DailyStep4PlayEachDay)});
}

void TutorialManager::SetupTutorialDaily5()
{
    const auto show = [](Spotlight& light) {
        const MainMenuBtnHelper& home = GetUIMainMenu();
        home.SetupLayerBtnCollectionDCGallery();
        light.OnClear([home = Ref(home)] { home->ResetLayerBtnCollectionDCGallery(); });
    };
    Teach({.step = TutorialStep::STEP13_DAILY5,
           .doneKey = PlayerPrefKey::TutDaily5,
           .box = {-539, {750, 370}, DailyChallengeTutorial5},
           .stopsAdsBreakTimer = true,
           .endsFlow = false,
           // The picture flies on after the gallery is left, and its button would then be nowhere to be seen.
           .isStillDue = [] { return UIWrapper::IsUIOpening(UIType::DailyChallengeGallery); },
           .onStart = Announce(5, GameSettingsTracking::DailyStep5PhotoCollection),
           .onShow = show});
}

void TutorialManager::ReleaseDailyRun()
{
    if (std::exchange(isHoldingDailySlot, false))
        SequenceFunctionMgr::Instance()->CloseTutorialDC();
}

} // namespace quorvel
