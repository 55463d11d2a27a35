/*
 * Gives the songs and effects their clip names in one place. A sound with one clip is a plain
 * name, while one with variants is a ClipSeries that builds the numbered name on request.
 * SoundManager inherits these constants, passing the songs to PlaySong, which fades, and the
 * effects to PlaySfx, which starts them at once.
 */
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

/// The clips "stem-0", "stem-1" and so on.
struct ClipSeries {
    // A view that owns no text, so it must point to something that outlives the series, such as
    // the literals below.
    std::string_view Stem;
    // Must be at least 1. At clamps to the range 0 to Count - 1, and std::clamp is undefined when
    // its upper bound is below its lower one.
    int Count;

    /// An index beyond either end gives the clip at that end.
    std::string At(int index) const;
    /// One of them, by chance.
    std::string Any() const;
};

/// The names of the sounds that assets/sound composes.
struct SoundClips {
    using Name = std::string_view;

    static constexpr Name SongWinScreen = "sound/win";
    // The first song requested, as SoundManager asks for it while it sets itself up.
    static constexpr Name SongHomeScreen = "sound/home";
    // PlaySongActionPhase picks one of "sound/play-0" to "sound/play-2" by chance, so two requests
    // in a row may give different songs or the same one.
    static constexpr ClipSeries SongActionPhase{"sound/play", 3};
    static constexpr Name SongActionPhaseDailyChallenge = "sound/daily";

    // Also played by SoundToggle::Turn, and so when a switch applies its stored value at the
    // start, not only on a tap.
    static constexpr Name SfxButtonTouched = "sound/button";
    static constexpr Name SfxButtonCancel = "sound/cancel";
    static constexpr Name SfxChapterTransition = "sound/chapter-transition";
    static constexpr Name SfxCollectCoin = "sound/collect-coin";
    static constexpr Name SfxCollectCoinNew = "sound/collect-coin-new";
    static constexpr Name SfxGameStart = "sound/game-start";
    static constexpr Name SfxGameWin = "sound/game-win";
    static constexpr Name SfxShuffle = "sound/shuffle";
    // Chosen by the index that the caller passes. The tenth clip, "sound/select-letter-9", serves
    // for index 9 and for anything above it, so a long word needs no check by the caller.
    static constexpr ClipSeries SfxSelectLetters{"sound/select-letter", 10};
    static constexpr ClipSeries SfxDeselectLetters{"sound/deselect-letter", 10};
    static constexpr Name SfxIncorrectWords = "sound/incorrect-word";
    static constexpr Name SfxCorrectWords = "sound/correct-word";
    static constexpr Name SfxAlreadyFound = "sound/already-found";
    // Picked by chance from three, unlike the letter series, which go by index.
    static constexpr ClipSeries SfxHurrahMoment{"sound/hurrah", 3};
    static constexpr Name SfxFoundBonusWord = "sound/bonus-word";
    static constexpr Name SfxAddCoin = "sound/add-coin";
    static constexpr Name SfxLevelCompleted = "sound/level-completed";
    static constexpr Name SfxBrillianceCount = "sound/brilliance-count";
    static constexpr Name SfxBullseyeTap = "sound/bullseye-tap";
    static constexpr Name SfxBullseyeHit = "sound/bullseye-hit";
    static constexpr Name SfxHint = "sound/hint";
    static constexpr Name SfxFirecrackerLaunch = "sound/firecracker-launch";
    // The constant and its clip are spelled differently. The string is what reaches the audio
    // source, so renaming the constant doesn't affect which clip plays.
    static constexpr Name SfxFirecrackerExplore = "sound/firecracker-explode";
    static constexpr Name SfxFirecrackerReveal = "sound/firecracker-reveal";
    static constexpr Name SfxNextLevel = "sound/next-level";
    // Indexed and clamped like the two letter series above.
    static constexpr ClipSeries SfxPlaceLetter{"sound/place-letter", 10};
    // BoxTutorial plays this too, whenever it is enabled.
    static constexpr Name SfxPopupOpen = "sound/popup-open";
    static constexpr Name SfxPopupClose = "sound/popup-close";
    static constexpr Name SfxBeeDrop = "sound/bee-drop";
    static constexpr Name SfxFirstBeeIn = "sound/first-bee-in";
    static constexpr Name SfxFirstBeeOut = "sound/first-bee-out";
    static constexpr Name SfxVideoRewarded = "sound/video-rewarded";
    // Played through PlaySfxBfPlayed, and the next one through PlaySfxBfPlayedFill.
    static constexpr Name SfxDailyBfPlayed = "sound/daily-butterfly";
    static constexpr Name SfxDailyBfPlayedFill = "sound/daily-butterfly-fill";
    static constexpr Name SfxDailyStarPic = "sound/daily-star";
    static constexpr Name SfxDailyPictureReveal = "sound/daily-picture-reveal";
    static constexpr Name SfxSpinLuckyWheel = "sound/spin-wheel";
    static constexpr Name SfxSpinReward = "sound/spin-reward";
    static constexpr Name SfxMoleAppear = "sound/mole-appear";
    static constexpr Name SfxOpenWordRace = "sound/word-race";
    static constexpr Name SfxOpenWordRaceXmas = "sound/word-race-holiday";
    static constexpr Name SfxTrainMoving = "sound/train";
    static constexpr Name SfxTeamMessageSent = "sound/team-message-sent";
    static constexpr Name SfxTeamMessageArrived = "sound/team-message-arrived";
    static constexpr Name SfxTeamHintRequest = "sound/team-hint-request";
    static constexpr Name SfxTeamHelp = "sound/team-help";
    static constexpr Name SfxTeamHintCollect = "sound/team-hint-collect";
    static constexpr Name SfxTeamJoin = "sound/team-join";
    static constexpr Name SfxTeamRequestSent = "sound/team-request-sent";
    static constexpr Name SfxTeamRemoved = "sound/team-removed";
};

} // namespace quorvel
