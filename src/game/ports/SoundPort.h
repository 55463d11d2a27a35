/*
 * Gives the game one set of calls for its songs and effects, with empty bodies, and one function
 * that hands out the object that receives them. A caller writes Sound().PlaySfxButton() and need
 * not test whether audio is there: without an override the call simply returns. An implementation
 * derives from the struct and overrides the calls it wants to make audible. The interface keeps no
 * state and sets no order between calls.
 */
#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// Every song and effect by name. Off, the game is silent.
struct SoundPort {
    // Virtual so that deleting an implementation through a SoundPort pointer runs the
    // implementation's own destructor.
    virtual ~SoundPort() = default;

    virtual void PlaySongHomeScreen() {}
    virtual void PlaySongActionPhase() {}
    virtual void PlaySongActionPhaseDailyChallenge() {}
    virtual void PlaySongWinScreen() {}

    virtual void PlaySfxButton() {}
    virtual void PlaySfxCancel() {}
    virtual void PlaySfxChapterTransition() {}
    virtual void PlaySfxCollectCoin() {}
    virtual void PlaySfxCollectCoinNew() {}
    virtual void PlaySfxGameStart() {}
    virtual void PlaySfxGameWin() {}
    virtual void PlaySfxShuffle() {}
    // An override has to take the int as well: without it the function only hides this one, and
    // callers through SoundPort still reach the empty body. Writing override on it turns such a
    // slip into a build error.
    virtual void PlaySfxSelectLetters(int index) {}
    virtual void PlaySfxDeselectLetters(int index) {}
    virtual void PlaySfxIncorrectWords() {}
    virtual void PlaySfxCorrectWords() {}
    virtual void PlaySfxAlreadyFound() {}
    virtual void PlaySfxFoundBonusWord() {}
    virtual void PlaySfxHurrahMoment() {}
    virtual void PlaySfxAddCoin() {}
    virtual void PlaySfxLevelCompleted() {}
    virtual void PlaySfxBrillianceCount() {}
    virtual void PlaySfxBullseyeTap() {}
    virtual void PlaySfxBullseyeHit() {}
    virtual void PlaySfxHint() {}
    virtual void PlaySfxFirecrackerLaunch() {}
    virtual void PlaySfxFirecrackerExplore() {}
    virtual void PlaySfxFirecrackerReveal() {}
    virtual void PlaySfxNextLevel() {}
    virtual void PlaySfxPlaceLetter(int index) {}
    virtual void PlaySfxPopupOpen() {}
    virtual void PlaySfxPopupClose() {}
    virtual void PlaySfxBeeDrop() {}
    virtual void PlaySfxFirstBeeIn() {}
    virtual void PlaySfxFirstBeeOu() {}
    virtual void PlaySfxBfPlayed() {}
    virtual void PlaySfxBfPlayedFill() {}
    virtual void PlaySfxDailyStarPic() {}
    virtual void PlaySfxDailyPictureReveal() {}
    virtual void PlaySfxVideoRewarded() {}
    virtual void PlaySfxSpinLuckyWheel() {}
    virtual void PlaySfxSpinReward() {}
    virtual void PlaySfxMoleAppear() {}
    virtual void PlaySfxOpenWordRace() {}
    virtual void PlaySfxOpenWordRaceXmas() {}
    virtual void PlaySfxTrainMoving() {}
    virtual void PlaySfxTeamMessageSent() {}
    virtual void PlaySfxTeamMessageArrived() {}
    virtual void PlaySfxTeamHintRequest() {}
    virtual void PlaySfxTeamHelp() {}
    virtual void PlaySfxTeamHintCollect() {}
    virtual void PlaySfxTeamJoin() {}
    virtual void PlaySfxTeamRequestSent() {}
    virtual void PlaySfxTeamRemoved() {}
};

inline SoundPort& Sound()
{
    return Port<SoundPort>();
}

} // namespace quorvel
