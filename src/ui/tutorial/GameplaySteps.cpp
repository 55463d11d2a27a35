// The tutorial's steps that point at something on the gameplay screen.

#include "engine/canvas/Camera.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/PermissionTrackingPort.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/tutorial/GameSettingsTutorial.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UIPanelTutorial.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

using namespace GameSettingsTutorial;

namespace {

// Reports a step that has no fixed number, together with the level the player is on.
void TrackDynamicStep(const char* name)
{
    GameE().TutorialDynamicStep(UserProfile::Instance()->CurrentLevel(), name);
}

bool WasRatingOffered()
{
    // The date only has to exist, whatever its value; the other key has to be marked as done.
    return Preferences::HasKey(PlayerPrefKey::DateTurnOnRatingPopup) ||
           TutorialManager::IsDone(PlayerPrefKey::IsShowRatingGame);
}

} // namespace

// Chooses what to queue from the highest level reached. Most steps belong to one exact level,
// while the bullseye's can be queued at any level from its own upward, and in the same call as
// another step.
void TutorialManager::SetupShowPopupTutorial()
{
    const int highest = GameCore::Instance()->GetHighestLevel();
    // Its step follows the rating offer, which may never come.
    GetGameplayUI().GetBullseyeObj().SetActive(highest >= StageUnlockBullseye);
    // The answer to the rating offer queues it; a player who left the game before the queue reached it (on the help
    // desk's message, say) has it at the next level that starts.
    if (highest >= StageUnlockBullseye && WasRatingOffered() &&
        !SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::RateGame))
        SetupTutorialStep6_Bullseye();
    // Tested ahead of the switch, so if this level equals one of the cases below, the bees win and
    // that case is skipped. They also win over the firecracker.
    if (highest == BeesLevel())
        return SetupTutorialStep8_Bee();
    if (highest == FirecrackerLevel())
        return SetupTutorialStep7_Firecracker();

    switch (highest) {
    case LevelUnlockBasicControl: return SetupTutorialStep1_CAT();
    case LevelUnlockShuffleAndHint: return SetupObjsShuffleAndHint();
    case LevelShowTutorialShuffleAndHint: return SetupTutorialStep2();
    case StageUnlockChallengeWord: return SetupTutorialStep4_ChallengeWord();
    // Takes its turn in the popup queue as the steps do, but opens no lesson.
    case StageSoftPermissionTracking:
        return SequenceFunctionMgr::Instance()->OpenFunction(
            SeqFuncType::PermissionTracking, [] { Port<PermissionTrackingPort>().HandleShowPTAfterTutorialLevel13(); });
    default: return;
    }
}

// Only shows the two buttons. Their lesson has another level, since two cases of one switch cannot
// share a value.
void TutorialManager::SetupObjsShuffleAndHint()
{
    GetGameplayUI().GetShuffleObj().SetActive(true);
    GetGameplayUI().GetHintObj().SetActive(true);
}

void TutorialManager::SetupTutorialStep2()
{
    // Runs when the panel is open, so the arrows' places are read from the screen as it is then,
    // not as it was when the step was queued.
    const auto show = [](Spotlight& light) {
        const GameplayUI& screen = GetGameplayUI();
        light.Point(*Panel().LeftArrow, screen.PositionLeftArrowStep2->Position());
        light.Point(GetRightArrow(), screen.PositionRightArrowStep2->Position());
        light.Lift(screen.GetShuffleObj());
        light.Lift(screen.GetHintObj());
    };
    Queue(SeqFuncType::ShuffleAndHint,
          {.step = TutorialStep::STEP2_SHUFFLE_HINT,
           .doneKey = PlayerPrefKey::TutShuffleAndHint,
           .box = {241, {1000, 390}, ContentTutorial2},
           .onStart = [] { GameE().TutorialStep(3, GameSettingsTracking::Step3ShuffleHint); },
           .onShow = show});
}

void TutorialManager::SetupTutorialStep3_BonusWord()
{
    const auto show = [](Spotlight& light) {
        const GameplayUI& screen = GetGameplayUI();
        light.Point(*Panel().LeftArrow, screen.PositionLeftArrowStep3->Position());
        // Made active before the lift. Clearing the spotlight resets its canvas but does not hide
        // it again.
        light.Lift(screen.HiddenWordObj->SetActive(true));
    };
    // Taught directly, without the popup queue, so there is no flow for it to end.
    Teach({.step = TutorialStep::STEP3_BONUS_WORD,
           .doneKey = PlayerPrefKey::TutBonusWords,
           .box = {-474, {900, 390}, ContentTutorial3},
           .endsFlow = false,
           .onStart = [] { TrackDynamicStep(GameSettingsTracking::BonusWord); },
           .onShow = show});
}

void TutorialManager::SetupTutorialStep4_ChallengeWord()
{
    // The challenge word is raised by GameCore and not through Lift, so its undoing has to be
    // registered by hand.
    const auto show = [](Spotlight& light) {
        GameCore::Instance()->SetupTutorialChallengeWord();
        light.OnClear([] { GameCore::Instance()->ResetTutorialChallengeWord(); });
    };
    // Being current during its wait already, it keeps SetupTutorialStep5_Shop from queueing the
    // shop's step in that time.
    Queue(SeqFuncType::ChallengeWord,
          {.step = TutorialStep::STEP4_CHALLENGE_WORD,
           .doneKey = PlayerPrefKey::TutChallengeWord,
           .box = {358, {900, 390}, ContentTutorial4},
           .wait = 0.5f,
           .isCurrentAtOnce = true,
           .onStart = [] { GameE().TutorialStep(4, GameSettingsTracking::Step4ChallengeWord); },
           .onShow = show});
}

// While another step is current this one is dropped, not put off: nothing is queued or marked as
// done, so a later call can still bring it.
void TutorialManager::SetupTutorialStep5_Shop()
{
    // With no shop there is nothing to point at, and nowhere to remove the ads.
    if (currentStep != TutorialStep::NONE || !UIWrapper::HasView(UIType::ShopDisplayNew))
        return;
    const auto show = [](Spotlight& light) {
        const CoinDisplayState& coins = GetCoinDisplayState();
        // The left arrow is shared with other steps, and Point sets its position and scale but not
        // its rotation. Without the undo below, the next step would find it still turned to 90.
        light.Point(Panel().LeftArrow->SetLocalRotation(90), coins.PositionLeftArrowStep5->Position());
        light.OnClear([] { Panel().LeftArrow->SetLocalRotation(180); });
        // Unchanged leaves the icon's hit testing as it was.
        light.Lift(*coins.CanvasIconShop, Spotlight::Touch::Unchanged);
    };
    Queue(SeqFuncType::Shop, {.step = TutorialStep::STEP5_SHOP_REMOVE_ADS,
                              .doneKey = PlayerPrefKey::TutShopRemoveAds,
                              .box = {626, {850, 390}, ContentTutorial5},
                              .onStart = [] { TrackDynamicStep(GameSettingsTracking::Shop); },
                              .onShow = show});
}

void TutorialManager::SetupTutorialStep6_Bullseye()
{
    const auto start = [] {
        // The reported numbers do not follow the step names. The first swipe takes 1 and 2,
        // shuffle and hint 3, the challenge word 4, while bonus words and the shop go out without
        // a number; so STEP6 reports 5, STEP7 reports 6 and STEP8 reports 7.
        GameE().TutorialStep(5, GameSettingsTracking::Step5Bullseye);
        // SetupShowPopupTutorial sets this by level as well; repeating it here has the button
        // visible whichever call queued the step.
        GetGameplayUI().GetBullseyeObj().SetActive(true);
    };
    // The text speaks of the letters on the board, which the bullseye then picks from: it keeps clear of the board,
    // and the arrow points at the button.
    const auto show = [](Spotlight& light) {
        const Rect board = GameCore::Instance()->Board().Area();
        // The button is lifted with its own arrow, while the board is only an area to be left
        // uncovered.
        light.Point(*Panel().LeftArrow, GetGameplayUI().PositionLeftArrowStep6->Position());
        light.KeepInSight(board);
        light.Lift(GetGameplayUI().GetBullseyeObj());
    };
    Queue(SeqFuncType::Bullseye, {.step = TutorialStep::STEP6_BULLSEYE,
                                  .doneKey = PlayerPrefKey::TutBullseye,
                                  .box = {12, {900, 390}, ContentTutorial6},
                                  .stopsAdsBreakTimer = true,
                                  .onStart = start,
                                  .onShow = show});
}

void TutorialManager::SetupTutorialStep7_Firecracker()
{
    const auto start = [] {
        GameE().TutorialStep(6, GameSettingsTracking::Step6Firecracker);
        // The button appears with the start of the step, ahead of the panel, and stays after the
        // lesson.
        GetGameplayUI().GetFirecrackerObj().SetActive(true);
    };
    const auto show = [](Spotlight& light) {
        light.Point(GetRightArrow(), GetGameplayUI().PositionRightArrowStep7->Position());
        light.Lift(GetGameplayUI().GetFirecrackerObj());
    };
    Queue(SeqFuncType::Firecracker, {.step = TutorialStep::STEP7_FIRECRACKER,
                                     .doneKey = PlayerPrefKey::TutFirecracker,
                                     .box = {12, {700, 370}, ContentTutorial7},
                                     .stopsAdsBreakTimer = true,
                                     .onStart = start,
                                     .onShow = show});
}

void TutorialManager::SetupTutorialStep8_Bee()
{
    const auto start = [] {
        GameE().TutorialStep(7, GameSettingsTracking::Step7Bee);
        GetGameplayUI().ShowBeeButton();
    };
    const auto show = [](Spotlight& light) {
        // Asked for again, since the wait has passed since the start. It comes before the arrow's
        // place is read and the button is lifted.
        GetGameplayUI().ShowBeeButton();
        light.Point(GetDiagonalArrow(), GetGameplayUI().PositionArrowStep8->Position());
        light.Lift(GetGameplayUI().GetBeeObj(), Spotlight::Touch::Unchanged);
    };
    // Runs once the screen is restored, so the bees fly over the board without the panel. Ending
    // the last numbered step also reports the tutorial as complete, and the bees are used without
    // a press of their button.
    const auto end = [] {
        GameE().TutorialComplete();
        GameCore::Instance()->UseBees();
    };
    Queue(SeqFuncType::Bee, {.step = TutorialStep::STEP8_BEE,
                             .doneKey = PlayerPrefKey::TutBee,
                             .box = {320, {1000, 390}, ContentTutorial8},
                             .onStart = start,
                             .onShow = show,
                             .onEnd = end});
}

} // namespace quorvel
