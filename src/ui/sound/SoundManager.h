#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/motion/Tween.h"
#include "game/ports/SoundPort.h"
#include "ui/sound/SoundClips.h"
#include "utils/singletons/Singleton.h"

#include <vector>

namespace quorvel {

/// Plays the music, one song fading into the next, and the effects. Adding it to an object is all the set-up there is:
/// it makes its sources, binds itself to Sound(), reads the player's two switches and starts the home song.
class SoundManager : public Singleton<SoundManager>, public SoundPort, public SoundClips {
public:
    Ref<AudioSource> BGAudioSource;
    /// Grows to the largest number of effects that ever overlap.
    std::vector<Ref<AudioSource>> SfxAudioSource;

    /// Switched off, or muted for an ad.
    bool IsBGSongOff = false;
    bool IsSfxOff = false;
    bool IsPause = false;
    bool IsStopBGMusicFromAds = false;
    /// A song's fade-out ended during the ad, so another is due when it closes.
    bool IsPlayBGMusicWhilePlayAds = false;

    /// Leaves the stored switch as it is.
    void EnableBGM(bool value);
    /// Fades the current song out and this one in. While the music is off, the request is dropped.
    void PlaySong(std::string_view song, bool muteAfter);
    /// Gives the source that plays the clip; null while effects are off.
    Ref<AudioSource> PlaySfx(std::string_view sfx);

    void PauseSoundShowAds();
    void UnPauseShowAds();

    void SetVolumBG(bool enable);
    void SetVolumeSfx(int volume);
    void StopAllSounds();
    void PauseAllSounds();
    void ContinueSounds();

    void PlaySongHomeScreen() override { PlaySong(SongHomeScreen, false); }
    void PlaySongActionPhase() override { PlaySong(SongActionPhase.Any(), false); }
    void PlaySongActionPhaseDailyChallenge() override { PlaySong(SongActionPhaseDailyChallenge, false); }
    void PlaySongWinScreen() override { PlaySong(SongWinScreen, false); }

    void PlaySfxButton() override { PlaySfx(SfxButtonTouched); }
    void PlaySfxCancel() override { PlaySfx(SfxButtonCancel); }
    void PlaySfxChapterTransition() override { PlaySfx(SfxChapterTransition); }
    void PlaySfxCollectCoin() override { PlaySfx(SfxCollectCoin); }
    void PlaySfxCollectCoinNew() override { PlaySfx(SfxCollectCoinNew); }
    void PlaySfxGameStart() override { PlaySfx(SfxGameStart); }
    void PlaySfxGameWin() override { PlaySfx(SfxGameWin); }
    void PlaySfxShuffle() override { PlaySfx(SfxShuffle); }
    void PlaySfxSelectLetters(int index) override { PlaySfx(SfxSelectLetters.At(index)); }
    void PlaySfxDeselectLetters(int index) override { PlaySfx(SfxDeselectLetters.At(index)); }
    void PlaySfxIncorrectWords() override { PlaySfx(SfxIncorrectWords); }
    void PlaySfxCorrectWords() override { PlaySfx(SfxCorrectWords); }
    void PlaySfxAlreadyFound() override { PlaySfx(SfxAlreadyFound); }
    void PlaySfxHurrahMoment() override { PlaySfx(SfxHurrahMoment.Any()); }
    void PlaySfxFoundBonusWord() override { PlaySfx(SfxFoundBonusWord); }
    void PlaySfxAddCoin() override { PlaySfx(SfxAddCoin); }
    void PlaySfxLevelCompleted() override { PlaySfx(SfxLevelCompleted); }
    void PlaySfxBrillianceCount() override { PlaySfx(SfxBrillianceCount); }
    void PlaySfxBullseyeTap() override { PlaySfx(SfxBullseyeTap); }
    void PlaySfxBullseyeHit() override { PlaySfx(SfxBullseyeHit); }
    void PlaySfxHint() override { PlaySfx(SfxHint); }
    void PlaySfxFirecrackerLaunch() override { PlaySfx(SfxFirecrackerLaunch); }
    void PlaySfxFirecrackerExplore() override { PlaySfx(SfxFirecrackerExplore); }
    void PlaySfxFirecrackerReveal() override { PlaySfx(SfxFirecrackerReveal); }
    void PlaySfxNextLevel() override { PlaySfx(SfxNextLevel); }
    void PlaySfxPlaceLetter(int index) override { PlaySfx(SfxPlaceLetter.At(index)); }
    void PlaySfxPopupOpen() override { PlaySfx(SfxPopupOpen); }
    void PlaySfxPopupClose() override { PlaySfx(SfxPopupClose); }
    void PlaySfxBeeDrop() override { PlaySfx(SfxBeeDrop); }
    void PlaySfxFirstBeeIn() override { PlaySfx(SfxFirstBeeIn); }
    void PlaySfxFirstBeeOu() override { PlaySfx(SfxFirstBeeOut); }
    void PlaySfxVideoRewarded() override { PlaySfx(SfxVideoRewarded); }
    void PlaySfxBfPlayed() override { PlaySfx(SfxDailyBfPlayed); }
    void PlaySfxBfPlayedFill() override { PlaySfx(SfxDailyBfPlayedFill); }
    void PlaySfxDailyStarPic() override { PlaySfx(SfxDailyStarPic); }
    void PlaySfxDailyPictureReveal() override { PlaySfx(SfxDailyPictureReveal); }
    void PlaySfxSpinLuckyWheel() override { PlaySfx(SfxSpinLuckyWheel); }
    void PlaySfxSpinReward() override { PlaySfx(SfxSpinReward); }
    void PlaySfxMoleAppear() override { PlaySfx(SfxMoleAppear); }
    void PlaySfxOpenWordRace() override { PlaySfx(SfxOpenWordRace); }
    void PlaySfxOpenWordRaceXmas() override { PlaySfx(SfxOpenWordRaceXmas); }
    void PlaySfxTrainMoving() override { PlaySfx(SfxTrainMoving); }
    void PlaySfxTeamMessageSent() override { PlaySfx(SfxTeamMessageSent); }
    void PlaySfxTeamMessageArrived() override { PlaySfx(SfxTeamMessageArrived); }
    void PlaySfxTeamHintRequest() override { PlaySfx(SfxTeamHintRequest); }
    void PlaySfxTeamHelp() override { PlaySfx(SfxTeamHelp); }
    void PlaySfxTeamHintCollect() override { PlaySfx(SfxTeamHintCollect); }
    void PlaySfxTeamJoin() override { PlaySfx(SfxTeamJoin); }
    void PlaySfxTeamRequestSent() override { PlaySfx(SfxTeamRequestSent); }
    void PlaySfxTeamRemoved() override { PlaySfx(SfxTeamRemoved); }

private:
    static constexpr float defaultVolume = 1;

    void OnRegistered() override;
    void InitSound();
    void StartSong(const std::string& song, bool muteAfter);
    Tween FadeMusicTo(float volume);
};

} // namespace quorvel
