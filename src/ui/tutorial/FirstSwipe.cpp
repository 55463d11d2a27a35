// The tutorial's first step: one lesson in two stages, a word each.

#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "ui/framework/UIWrapper.h"
#include "ui/tutorial/GameSettingsTutorial.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UIPanelTutorial.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

namespace {

constexpr auto FirstWord = "WHO";
constexpr auto SecondWord = "HOW";

/// Over the top, the right and the left letter.
constexpr std::array<Vec2, 3> positionHand{{{12, 205}, {240, -199}, {-213, -199}}};
constexpr Vec2 positionLineConnect_CAT{0, 0};
constexpr Vec2 positionLineConnect_ACT{-35, -50};
constexpr float rotationLineConnect_ACT = 120;

// Moves the hand over three letters, a second for each stretch, until its tweens are killed. The
// numbers are indexes into positionHand: {1, 0, 2} starts at the right letter (240, -199), passes
// the top one and ends at the left, which spells WHO; {0, 2, 1} spells HOW.
void LoopHand(SceneObject& hand, std::array<int, 3> letters)
{
    Tweens::NewSequence(hand.SetLocalPosition(positionHand[letters[0]]))
        .Append(Tweens::MoveLocal(hand, positionHand[letters[1]], 1))
        .Append(Tweens::MoveLocal(hand, positionHand[letters[2]], 1))
        .SetLoops(Tween::Forever);
}

void TrackStart()
{
    // The start is reported once and remembered under a key of its own, while the step below is
    // reported at every start of the lesson.
    if (!TutorialManager::IsDone(PlayerPrefKey::TutStartTracking)) {
        GameE().TutorialStart();
        Preferences::SetInt(PlayerPrefKey::TutStartTracking, 1);
    }
    GameE().TutorialStep(1, GameSettingsTracking::Step1CAT);
}

} // namespace

void TutorialManager::SetupTutorialStep1_CAT()
{
    // The wheel can be swiped during the half-second wait, so the step counts as current from its
    // beginning, and AskForSwipe deals with a word found in that time.
    Queue(SeqFuncType::BasicControl, {.step = TutorialStep::STEP1_CAT,
                                      .doneKey = PlayerPrefKey::TutBasicControl,
                                      .box = {147, {860, 190}, GameSettingsTutorial::ContentTutorial1_1, false},
                                      .wait = 0.5f,
                                      .isCurrentAtOnce = true,
                                      .leavesWheelLive = true,
                                      .onStart = TrackStart,
                                      .onShow = [this](Spotlight&) { AskForSwipe(); }});
}

void TutorialManager::AskForSwipe()
{
    GameCore& core = *GameCore::Instance();
    const UIPanelTutorial& panel = Panel();
    panel.TutorialStep1->SetActive(true).SetPosition(core.Field().BoxParent->Position() + Vec2{0, 0.3f});
    panel.TransformLine->SetLocalPosition(positionLineConnect_CAT).SetLocalRotation(0);
    // Registered before the lifts, so it runs after their undoing. The hand's loop has no end of
    // its own and must be killed here.
    spotlight.OnClear([&panel] {
        panel.TutorialStep1->SetActive(false);
        Tweens::Kill(*panel.HandTransform);
    });
    spotlight.LiftWheel();
    spotlight.LiftWord(FirstWord);
    SetupLineTutorial(true);

    // The wheel is live before the step starts, and a word that is found already can never be swiped again.
    if (core.IsWordRevealed(FirstWord))
        SetupTutorialStep1_ACT();
}

// Goes on within the same lesson, so the undo steps of the first stage stay registered until the
// spotlight is cleared.
void TutorialManager::SetupTutorialStep1_ACT()
{
    GameCore& core = *GameCore::Instance();
    // The whole lesson is marked after its first word; leaving before the second does not bring it
    // back.
    SetKeyInt(PlayerPrefKey::TutBasicControl, 1);
    // Set before SetupLineTutorial, which picks the hand's path by it.
    currentStep = TutorialStep::STEP1_ACT;
    if (core.IsWordRevealed(SecondWord))
        return ResetTutorialStep1();

    GameE().TutorialStep(2, GameSettingsTracking::Step2ACT);
    // Puts the first word back now; its registered undo will do so once more at the end.
    core.ResetTutorial(FirstWord);
    spotlight.LiftWord(SecondWord);
    Panel().TransformLine->SetLocalPosition(positionLineConnect_ACT).SetLocalRotation(rotationLineConnect_ACT);
    FillBox({147, {1100, 190}, GameSettingsTutorial::ContentTutorial1_2, false});
    SetupLineTutorial(true);
}

void TutorialManager::SetupLineTutorial(bool isStatus)
{
    const bool isFirstWord = currentStep == TutorialStep::STEP1_CAT;
    if ((!isFirstWord && currentStep != TutorialStep::STEP1_ACT) || !UIWrapper::IsUIOpening(UIType::PanelTutorial))
        return;

    Panel().TransformLine->SetActive(isStatus);
    SceneObject& hand = Panel().HandTransform->SetActive(isStatus);
    // Each call starts a new loop, and two at once would pull the hand both ways.
    Tweens::Kill(hand);
    if (isStatus)
        LoopHand(hand, isFirstWord ? std::array{1, 0, 2} : std::array{0, 2, 1});
}

} // namespace quorvel
