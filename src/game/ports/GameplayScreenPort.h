#pragma once

#include "engine/core/Math.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"

#include <string>

namespace quorvel {

/// The labels and buttons around the board. Off, a level plays on with no screen.
struct GameplayScreenPort {
    virtual ~GameplayScreenPort() = default;

    /// `onEnd` runs with the state's end event, at every play.
    virtual void PlayGoToGamePlay(Action onEnd) { Run(onEnd); }
    virtual void PlayBackToHome() {}
    virtual void BackToHomeActionPhase() {}
    virtual void SetupDisableClickGO(bool isDisable) {}

    virtual void ShowLevelLabel() {}
    virtual void UpdateLevelTxt(const std::string& level) {}
    virtual void SetActiveNo3LetterBonus(bool isActive) {}
    virtual void SetDictionaryButtonActive(bool isActive) {}
    virtual void DisableMissionButtonVarA() {}

    /// What the bonus-word button shows; hidden for an empty text.
    virtual void SetBonusWordCounter(const std::string& text) {}
    virtual void PlayBonusWord(const std::string& word, Action onArrival) { Run(onArrival); }
    virtual void ShowAnimAlreadyFoundBonusWord() {}

    virtual void UpdateBoosterInfo(ItemType booster) {}
    virtual void UpdateNumberBooster(ItemType booster, int number) {}
    /// Switches a booster's picking mode on, or off again.
    virtual void OnUseBoosterClick(ItemType booster) {}
    virtual void ShakeBoosterButton(ItemType booster) {}
    virtual void ShowBeeButton() {}
    /// Slides it out of the screen in half a second and hides it.
    virtual void DismissBeeButton() {}

    /// Where the next butterfly lands on the daily challenge's star bar, in the world.
    virtual Vec2 GetPositionCurrentStar() const { return {}; }
    virtual void UpdateProgressDailyChallenge() {}
    virtual void SetupDailyChallengeWin() {}
};

} // namespace quorvel
