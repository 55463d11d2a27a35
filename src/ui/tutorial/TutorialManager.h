#pragma once

#include "engine/input/InputHold.h"
#include "engine/motion/Routine.h"
#include "game/GameSettings.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/ports/TeamUiPort.h"
#include "ui/tutorial/Lesson.h"
#include "utils/singletons/Singleton.h"

#include <deque>
#include <optional>

namespace quorvel {

class CoinDisplayState;
class GameplayUI;
class MainMenuBtnHelper;
class UIPanelTutorial;

/// Runs the guided steps, one at a time, and shows the buttons that the player has come far enough for. Each step is
/// a Lesson; they are written down in FirstSwipe.cpp, GameplaySteps.cpp and DailySteps.cpp.
class TutorialManager : public Singleton<TutorialManager>, public TutorialPort {
public:
    // Highest levels. Where there are two, the second is for newer players.
    static constexpr int LevelUnlockBasicControl = 1;
    static constexpr int LevelUnlockShuffleAndHint = 2;
    static constexpr int LevelShowTutorialShuffleAndHint = 3;
    static constexpr int StageUnlockChallengeWord = 10;
    static constexpr int StageSoftPermissionTracking = 13;
    static constexpr int StageUnlockDailyChallenge = GameSettings::StageUnlockDailyChallenge;
    static constexpr int StageUnlockBullseye = 21;
    static constexpr int StageUnlockFirecracker = 49;
    static constexpr int StageUnlockFirecrackerNew = 33;
    static constexpr int StageUnlockBees = 81;
    static constexpr int StageUnlockBeesNew = 49;

    TutorialStep CurrentTutorialStep() const override { return currentStep; }
    /// A step runs, from its start to its end, or waits for the one that runs.
    bool IsTeaching() const { return running.has_value() || !waiting.empty(); }
    /// While it is set, the gameplay screen's home button does nothing.
    bool IsHandWrapperActive = false;

    /// Starts a step, unless it is done. One that comes while another runs follows it.
    void Teach(Lesson lesson);
    /// Ends that step, if it is the current one, and marks it as done.
    void Finish(TutorialStep step);

    static bool IsDone(std::string_view key);
    /// For any preference that travels in the cloud's tutorial record.
    static void SetKeyInt(std::string_view key, int value);

    static void OpenPanelTutorial();
    /// `needCloseFunction` also ends the running flow of the popup queue.
    static void ClosePanelTutorial(bool needCloseFunction);
    /// Blocks every tap and swipe until AllowTouch is given the hold; other owners' holds on taps stay.
    [[nodiscard]] InputHold PreventTouch();
    void AllowTouch(InputHold& hold) const;

    /// Shows the buttons of the gameplay and home screens that the highest level has unlocked.
    void InitTutorial();
    void UpdatePlayerInfo();

    // The steps of the gameplay screen
    void SetupShowPopupTutorial() override;
    static void SetupObjsShuffleAndHint();
    void SetupTutorialStep1_CAT();
    void SetupTutorialStep1_ACT() override;
    void SetupLineTutorial(bool isStatus) override;
    void SetupTutorialStep2();
    void SetupTutorialStep3_BonusWord() override;
    void SetupTutorialStep4_ChallengeWord();
    void SetupTutorialStep5_Shop();
    void SetupTutorialStep6_Bullseye();

    void ResetTutorialStep1() override { Finish(TutorialStep::STEP1_ACT); }
    void ResetTutorialStep2() { Finish(TutorialStep::STEP2_SHUFFLE_HINT); }
    void ResetTutorialStep3BonusWord() { Finish(TutorialStep::STEP3_BONUS_WORD); }
    void ResetTutorialStep4() { Finish(TutorialStep::STEP4_CHALLENGE_WORD); }
    void ResetTutorialStep5_Shop() { Finish(TutorialStep::STEP5_SHOP_REMOVE_ADS); }
    void ResetTutorialStep6_Bullseye() { Finish(TutorialStep::STEP6_BULLSEYE); }
    void ResetTutorialStep7_Firecracker() { Finish(TutorialStep::STEP7_FIRECRACKER); }
    void ResetTutorialStep8_Bee() { Finish(TutorialStep::STEP8_BEE); }

    // The steps of the daily challenge. The first three are one run, which holds the popup queue's daily slot.
    bool SetupTutorialDaily1() override;
    void ResetTutorialDaily1() override;
    bool IsShowTutorialDaily2() const override;
    void SetupTutorialDaily2(bool isShowInTop, const std::string& word) override;
    void ResetTutorialDaily2(const std::string& word) override;
    void SetupTutorialDaily3() override;
    void SetupTutorialDaily4();
    void SetupTutorialDaily5();
    // Each daily step has a reset of its own; none of them is the port's ResetTutorialDaily1.
    // NOLINTBEGIN(bugprone-virtual-near-miss)
    void ResetTutorialDaily3() { Finish(TutorialStep::STEP11_DAILY3); }
    void ResetTutorialDaily4() { Finish(TutorialStep::STEP12_DAILY4); }
    void ResetTutorialDaily5() { Finish(TutorialStep::STEP13_DAILY5); }
    // NOLINTEND(bugprone-virtual-near-miss)

    // The steps of team play, which point at one of its buttons and end when the player taps it. They run one at a
    // time, beside the others, and never in the popup queue.
    TeamTutorialStep CurrentTeamTutorialStep() const { return currentTeamStep; }
    static std::string GetTeamTutorialContent(TeamTutorialStep step);
    /// Ignored while a team step runs. A button that does not show gets no lesson, which still counts as running
    /// until CloseAndResetTeamTutorial.
    void SetupTeamTutorialStep(TeamTutorialStep tutorialStep, SceneObject& go);
    void SetupTutorialStep1_IntroduceTeam(SceneObject& buttonObj);
    void SetupTutorialStep2_IntroduceHintRequest(SceneObject& buttonObj);
    void SetupTutorialStep3_IntroduceGiveHelp(SceneObject& buttonObj);
    void ResetTeamTutorialStep(TeamTutorialStep step, SceneObject& go);
    void ResetTutorialStep1_IntroduceTeam(SceneObject& buttonObj);
    void ResetTutorialStep2_IntroduceHintRequest(SceneObject& buttonObj);
    void ResetTutorialStep3_IntroduceGiveHelp(SceneObject& buttonObj);
    /// Ends the running team step at once, as when team play loses its connection.
    void CloseAndResetTeamTutorial();

    static GameplayUI& GetGameplayUI();
    static CoinDisplayState& GetCoinDisplayState();
    static MainMenuBtnHelper& GetUIMainMenu();
    /// Made and opened if it never was.
    static UIPanelTutorial& Panel();
    static SceneObject& GetRightArrow();
    static SceneObject& GetDiagonalArrow();
    static SceneObject& GetUpArrow();
    static SceneObject& GetDownArrow();

private:
    void OnStart() override;

    Routine ShowAfterWait(float seconds, InputHold hold);
    static void FillBox(const Lesson::Box& box);
    /// Hands the step to the popup queue, unless it is done.
    void Queue(SeqFuncType type, Lesson lesson);
    /// A popup that the player opened is not in the queue; the step's veil would cover its buttons for good.
    Routine TeachOncePopupsAreClosed(Lesson lesson);
    SceneObject& SwipeInputInstance() const;

    void AskForSwipe();
    void SetupTutorialStep7_Firecracker();
    void SetupTutorialStep8_Bee();

    static int FirecrackerLevel();
    static int BeesLevel();
    /// The Play button stands lower while the daily button is hidden.
    void ShowDailyButton(bool isShown);
    /// Frees the popup queue's daily slot, if the daily run holds it.
    void ReleaseDailyRun();
    void SetupButtonTutorial(SceneObject& buttonObj, TeamTutorialStep step);
    void CloseButtonTutorial();
    /// Whether the first daily step is still due: a player who left the home screen during its wait has gone past it.
    bool IsStillOnHome();

    TutorialStep currentStep = TutorialStep::NONE;
    /// From its start to its end.
    std::optional<Lesson> running;
    std::deque<Lesson> waiting;
    Spotlight spotlight;
    bool modifiedBtnPlayPos = false;
    /// From the first daily step's request until the run ends: at the third step, or when the puzzle is left or won
    /// without it.
    bool isHoldingDailySlot = false;

    TeamTutorialStep currentTeamStep = TeamTutorialStep::None;
    Ref<SceneObject> currentTeamTutorialBtn;
    Spotlight teamSpotlight;
    /// Owns the handler added to the running team step's button; a new one drops it.
    std::optional<Lifetime> teamButtonTap;
};

} // namespace quorvel
