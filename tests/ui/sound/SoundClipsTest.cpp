/*
 * Measures the rendered sound files and checks that the sound manager plays exactly that set. Each
 * file is read into frames, then judged by its length: a long one as a song that must loop without
 * a click, a short one as an effect with clean ends. The last test calls the sound port's methods,
 * collects the clip names that were played and compares them with the names in the sound folder.
 */
#include "ui/sound/SoundClips.h"

#include "engine/audio/SoundClip.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"
#include "ui/sound/SoundManager.h"

#include <set>

namespace quorvel {
namespace {

using Frames = std::span<const SoundFrame>;

/// Of both channels, in decibels of full scale.
double Loudness(Frames frames)
{
    double energy = 0;
    for (const auto [left, right] : frames)
        energy += double(left) * left + double(right) * right;
    // The mean square is a power, hence 10 times the logarithm, and full scale is an amplitude,
    // hence 20 times. A wave held at half of full scale gives about -6. Frames that are all zero
    // give minus infinity, which fails any lower limit, and an empty span has no loudness.
    return 10 * std::log10(energy / double(2 * frames.size())) - 20 * std::log10(SoundFrame::FullScale);
}

std::vector<double> LoudnessOverTime(Frames frames, std::size_t window)
{
    std::vector<double> loudness;
    // Windows overlap by three quarters, so a short gap cannot hide between two of them. A tail
    // that does not fill a window is not measured. The window must be at least 4 frames or the
    // start would never move, and no longer than the sound or the result is empty.
    for (std::size_t start = 0; start + window <= frames.size(); start += window / 4)
        loudness.push_back(Loudness(frames.subspan(start, window)));
    return loudness;
}

int Magnitude(SoundFrame frame)
{
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

/// How sharply the wave turns at a frame of a loop: a click is a turn far sharper than the music's own.
int Bend(Frames loop, std::size_t at)
{
    // Offsets 0, 1 and 2 are the frame before, the frame itself and the one after, wrapped round
    // the loop. The sum is unsigned, so at must be at least 1: to ask about the first frame, pass
    // the loop's size.
    const auto frame = [&](std::size_t offset) { return loop[(at + offset - 1) % loop.size()]; };
    // This is the second difference: a steady slope of 1, 2, 3 gives 0, while a spike of 0, 100, 0
    // gives 200.
    return std::max(std::abs(frame(0).left - 2 * frame(1).left + frame(2).left),
                    std::abs(frame(0).right - 2 * frame(1).right + frame(2).right));
}

void ExpectAQuietSeamlessLoop(Frames song)
{
    EXPECT_NEAR(Loudness(song), -31.5, 1);
    EXPECT_GT(std::ranges::min(LoudnessOverTime(song, SampleRate / 2)), -55) << "it falls silent";

    // Just before the seam the last notes are fading, and the first ones have not yet been struck.
    int sharpest = 0;
    // The scan covers the last fiftieth of a second and stops one frame short, because the
    // neighbour of the last frame lies across the seam. What it finds is the music's own sharpest
    // turn there.
    for (std::size_t at = song.size() - SampleRate / 50; at < song.size() - 1; ++at)
        sharpest = std::max(sharpest, Bend(song, at));
    // These are the two turns that reach across the seam, at the last frame and at the first. They
    // may be up to twice as sharp as the music beside them.
    EXPECT_LE(std::max(Bend(song, song.size() - 1), Bend(song, song.size())), 2 * sharpest) << "it clicks";
}

void ExpectAnEvenCleanEffect(Frames effect)
{
    // An effect is judged by its loudest tenth of a second, since its fading end would pull down
    // an average over the whole. It must lie between -25.5 and -18.5.
    EXPECT_NEAR(std::ranges::max(LoudnessOverTime(effect, SampleRate / 10)), -22, 3.5);
    EXPECT_LT(Magnitude(effect.front()), 50) << "it starts with a click";
    EXPECT_LT(Magnitude(effect.back()), 10) << "it ends with a click";
    // The first twentieth of a second must already be audible, so the effect has to be at least
    // that long.
    EXPECT_GT(Loudness(effect.first(SampleRate / 20)), -55) << "it starts late";
}

/// All of a sound's frames, whether its clip maps them or streams them.
std::vector<SoundFrame> AllFrames(const SoundClip& clip)
{
    if (!clip.Stream)
        return {clip.Frames.begin(), clip.Frames.end()};
    std::vector<SoundFrame> frames;
    while (frames.size() < clip.FrameCount()) {
        const Frames ready = clip.Stream->Ready();
        // The stream may have more frames ready than the sound has left, so the last piece is cut
        // to the clip's frame count.
        const Frames taken = ready.first(std::min(ready.size(), clip.FrameCount() - frames.size()));
        frames.insert(frames.end(), taken.begin(), taken.end());
        // The frames are copied out before they are handed back, because Ready gives only a view
        // of them. Feed then gets the next ones ready for another round.
        clip.Stream->Take(taken.size());
        clip.Stream->Feed();
    }
    return frames;
}

std::set<std::string> RenderedSounds()
{
    std::set<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(Resources::Find("sound/home.wav").value().parent_path()))
        names.insert("sound/" + file.path().stem().string());
    return names;
}

TEST(SoundClipsTest, EverySoundMeasuresWell)
{
    for (const std::string& name : RenderedSounds()) {
        SCOPED_TRACE(name);
        const SoundClip clip = *SoundClip::Open(Resources::Find(name + ".wav").value());
        const std::vector<SoundFrame> frames = AllFrames(clip);
        // The projection picks the frame with the highest peak in either channel, and that peak
        // must stay below 70 percent of full scale.
        EXPECT_LT(Magnitude(std::ranges::max(frames, {}, Magnitude)), 0.7f * SoundFrame::FullScale);
        // Length alone tells songs from effects: anything over ten seconds is held to the rules
        // for loops.
        if (clip.Seconds() > 10)
            ExpectAQuietSeamlessLoop(frames);
        else
            ExpectAnEvenCleanEffect(frames);
    }
}

using SoundNamesTest = EngineTest;

TEST_F(SoundNamesTest, TheManagerPlaysExactlyTheSoundsThatAreComposed)
{
    using P = SoundPort;
    std::set<std::string> played;
    // The listener is added before the manager exists, so a sound that starts while the manager is
    // being set up is counted too.
    AudioSource::OnPlayed().Add(owner, [&](std::string_view clip) { played.emplace(clip); });
    Scene::Root().AddChild<SoundManager>("Sound");

    for (const auto play : {&P::PlaySongHomeScreen,
                            &P::PlaySongActionPhaseDailyChallenge,
                            &P::PlaySongWinScreen,
                            &P::PlaySfxButton,
                            &P::PlaySfxCancel,
                            &P::PlaySfxChapterTransition,
                            &P::PlaySfxCollectCoin,
                            &P::PlaySfxCollectCoinNew,
                            &P::PlaySfxGameStart,
                            &P::PlaySfxGameWin,
                            &P::PlaySfxShuffle,
                            &P::PlaySfxIncorrectWords,
                            &P::PlaySfxCorrectWords,
                            &P::PlaySfxAlreadyFound,
                            &P::PlaySfxFoundBonusWord,
                            &P::PlaySfxAddCoin,
                            &P::PlaySfxLevelCompleted,
                            &P::PlaySfxBrillianceCount,
                            &P::PlaySfxBullseyeTap,
                            &P::PlaySfxBullseyeHit,
                            &P::PlaySfxHint,
                            &P::PlaySfxFirecrackerLaunch,
                            &P::PlaySfxFirecrackerExplore,
                            &P::PlaySfxFirecrackerReveal,
                            &P::PlaySfxNextLevel,
                            &P::PlaySfxPopupOpen,
                            &P::PlaySfxPopupClose,
                            &P::PlaySfxBeeDrop,
                            &P::PlaySfxFirstBeeIn,
                            &P::PlaySfxFirstBeeOu,
                            &P::PlaySfxBfPlayed,
                            &P::PlaySfxBfPlayedFill,
                            &P::PlaySfxDailyStarPic,
                            &P::PlaySfxDailyPictureReveal,
                            &P::PlaySfxVideoRewarded,
                            &P::PlaySfxSpinLuckyWheel,
                            &P::PlaySfxSpinReward,
                            &P::PlaySfxMoleAppear,
                            &P::PlaySfxOpenWordRace,
                            &P::PlaySfxOpenWordRaceXmas,
                            &P::PlaySfxTrainMoving,
                            &P::PlaySfxTeamMessageSent,
                            &P::PlaySfxTeamMessageArrived,
                            &P::PlaySfxTeamHintRequest,
                            &P::PlaySfxTeamHelp,
                            &P::PlaySfxTeamHintCollect,
                            &P::PlaySfxTeamJoin,
                            &P::PlaySfxTeamRequestSent,
                            &P::PlaySfxTeamRemoved})
        (Sound().*play)();
    // The letter sounds take an index, so a range of 30 is tried to reach each clip they choose
    // between. The two calls without an index are repeated with them, as one call may not reach
    // all of their clips.
    for (int index = 0; index < 30; ++index) {
        Sound().PlaySfxSelectLetters(index);
        Sound().PlaySfxDeselectLetters(index);
        Sound().PlaySfxPlaceLetter(index);
        Sound().PlaySfxHurrahMoment();
        Sound().PlaySongActionPhase();
    }
    // Time passes before the comparison, so a sound that starts up to two seconds after its call
    // still counts.
    RunFor(2);

    EXPECT_THAT(Logged(Log::Channel::Error), ::testing::IsEmpty());
    // The sets must match both ways: a file that nothing plays fails the test, and so does a
    // played name that has no file.
    EXPECT_THAT(played, ::testing::ContainerEq(RenderedSounds()));
}

} // namespace
} // namespace quorvel
