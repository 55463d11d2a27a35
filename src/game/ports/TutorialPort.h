#pragma once

#include "game/ports/Port.h"
#include "theme/Order.h"

#include <string>

namespace quorvel {

enum class TutorialStep {
    NONE,
    STEP1_CAT,
    STEP1_ACT,
    STEP2_SHUFFLE_HINT,
    STEP3_BONUS_WORD,
    STEP4_CHALLENGE_WORD,
    STEP5_SHOP_REMOVE_ADS,
    STEP6_BULLSEYE,
    STEP7_FIRECRACKER,
    STEP8_BEE,
    STEP9_DAILYSTART,
    STEP10_DAILY2,
    STEP11_DAILY3,
    STEP12_DAILY4,
    STEP13_DAILY5,
};

namespace GameSettingsTutorial {
inline constexpr int LAYER_TUTORIAL = theme::Order::Tutorial;
inline constexpr int LAYER_TUTORIAL_BUTTERFLY_INIT = theme::Order::Butterfly;
} // namespace GameSettingsTutorial

/// Off, no step ever shows.
struct TutorialPort {
    virtual ~TutorialPort() = default;

    virtual TutorialStep CurrentTutorialStep() const { return TutorialStep::NONE; }

    /// Shows the step that is due at this level, if any.
    virtual void SetupShowPopupTutorial() {}
    /// Hides the demonstration of the first swipe while the player is swiping.
    virtual void SetupLineTutorial(bool isStatus) {}
    virtual void SetupTutorialStep1_ACT() {}
    virtual void ResetTutorialStep1() {}
    virtual void SetupTutorialStep3_BonusWord() {}

    /// Says whether the step that points at the home screen's daily button was asked for.
    virtual bool SetupTutorialDaily1() { return false; }
    virtual void ResetTutorialDaily1() {}
    virtual bool IsShowTutorialDaily2() const { return false; }
    virtual void SetupTutorialDaily2(bool isShowInTop, const std::string& word) {}
    virtual void ResetTutorialDaily2(const std::string& word) {}
    virtual void SetupTutorialDaily3() {}
};

} // namespace quorvel
