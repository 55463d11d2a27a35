/*
 * Plays real sound files through an AudioSource with no audio device, so the tests take the
 * device's place and pull frames from the run's shared Mixer. Engine time moves with RunFor and
 * mixer time with IsHeard, independently of each other.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/PerRun.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

class AudioSourceTest : public EngineTest {
protected:
    /// Draws from the mixer as a device would, past any short fade.
    static bool IsHeard()
    {
        // A twentieth of a second is mixed but only the last 500 frames are examined, so the tail
        // of a fade doesn't count as sound. Each call also moves the playing voices onward.
        std::vector<SoundFrame> frames(SampleRate / 20);
        PerRun<Mixer>().Mix(frames);
        return std::any_of(frames.end() - 500, frames.end(), [](SoundFrame frame) { return frame.left != 0; });
    }

    AudioSource& source = Scene::Root().AddChild<AudioSource>("Speaker");
    const std::filesystem::path effectFile = Resources::Find("sound/game-win.wav").value();
};

TEST_F(AudioSourceTest, WithNoDeviceAClipStillLastsItsLength)
{
    source.Play("sound/game-win", false);
    // Nothing is mixed before the last line, so the end must come from engine time: still playing
    // 0.1 seconds before the clip's length, finished 0.1 after it.
    RunFor(SoundClip::Open(effectFile)->Seconds() - 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(IsHeard());
}

TEST_F(AudioSourceTest, MutingPausingTheAppAndDestructionEachSilenceIt)
{
    source.Play("sound/home", true);
    EXPECT_TRUE(IsHeard());
    source.SetMuted(true);
    EXPECT_FALSE(IsHeard());
    source.SetMuted(false);
    engine->SetPaused(true);
    EXPECT_FALSE(IsHeard());
    engine->SetPaused(false);
    EXPECT_TRUE(IsHeard());
    source.Object().DestroyNow();
    EXPECT_FALSE(IsHeard());
}

TEST_F(AudioSourceTest, AOneShotOutlastsAChangeOfClipAndAMissingClipIsLogged)
{
    // The one-shot has to be independent of the source's main clip: the failed Play that follows
    // logs one error and leaves it sounding.
    source.PlayOneShot("sound/game-win");
    source.Play("sound/no-such-sound", false);
    EXPECT_TRUE(IsHeard());
    EXPECT_THAT(Logged(Log::Channel::Error), ::testing::ElementsAre("The sound sound/no-such-sound is missing."));
}

TEST_F(AudioSourceTest, AFileThatIsCutShortIsRefused)
{
    const std::filesystem::path copy = options.dataDir / "cut.wav";
    std::filesystem::copy_file(effectFile, copy);
    // The sizes only go down, since growing the file again would pad it with zeros. They leave a
    // header with too few samples, a bare header, part of a header, and nothing.
    for (const int size : {1000, 44, 10, 0}) {
        std::filesystem::resize_file(copy, size);
        EXPECT_FALSE(SoundClip::Open(copy)) << size;
    }
}

} // namespace
} // namespace quorvel
