/*
 * Checks the mixer sample by sample, first with tiny clips in memory and then with a song long
 * enough to be streamed from disk. Mix plays the device's part and pulls frames; for a streamed
 * clip, Feed must refill the ring between pulls or silence follows. Each streamed frame's value is
 * computed from its position, so a lost, repeated or misplaced frame shows up as a wrong number.
 */
#include "engine/audio/Mixer.h"

#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace quorvel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

class MixerTest : public ::testing::Test {
protected:
    // The clip gets a view of the frames together with shared ownership of them, so the samples
    // live as long as some copy of the clip does. Both channels carry the same value, which lets
    // Mix return the left one alone.
    static SoundClip ClipOf(const std::vector<std::int16_t>& samples)
    {
        const auto frames = std::make_shared<std::vector<SoundFrame>>();
        for (const std::int16_t sample : samples)
            frames->push_back({sample, sample});
        return {*frames, frames};
    }

    std::vector<int> Mix(int count)
    {
        std::vector<SoundFrame> frames(count);
        mixer.Mix(frames);
        std::vector<int> samples(count);
        std::ranges::transform(frames, samples.begin(), &SoundFrame::left);
        return samples;
    }

    Mixer mixer;
};

TEST_F(MixerTest, VoicesAddUpAndALoopHasNoGap)
{
    mixer.Start(ClipOf({1, 2, 3}), true, 1);
    mixer.Start(ClipOf({200, 400}), false, 0.5f);
    // The first frames are 1 + 200 * 0.5 = 101 and 2 + 400 * 0.5 = 202; then the short voice has
    // ended and the loop goes on alone. The next call continues from where this one stopped.
    EXPECT_THAT(Mix(4), ElementsAre(101, 202, 3, 1));
    EXPECT_THAT(Mix(3), ElementsAre(2, 3, 1));
}

TEST_F(MixerTest, LoudSumsAreSqueezedAndKeepTheirShape)
{
    // Ten voices sum to 100000 and 200000, both far beyond 16 bits. Plain clipping would make the
    // two peaks equal, so the second must still come out louder, and its negative must mirror it.
    for (int i = 0; i < 10; ++i)
        mixer.Start(ClipOf({10000, 20000, -20000}), false, 1);
    const std::vector<int> mixed = Mix(3);
    EXPECT_GT(mixed[0], 25000);
    EXPECT_GT(mixed[1], mixed[0]);
    EXPECT_EQ(mixed[2], -mixed[1]);
}

TEST_F(MixerTest, StoppingFadesOutWithNoJump)
{
    const auto voice = mixer.Start(ClipOf({10000}), true, 1);
    Mix(1);
    mixer.Stop(voice);
    int last = 10000;
    for (const int sample : Mix(SampleRate / 50))
        ASSERT_NEAR(sample, std::exchange(last, sample), 50);
    EXPECT_EQ(last, 0);
}

TEST_F(MixerTest, APausedVoiceKeepsItsPlace)
{
    const auto voice = mixer.Start(ClipOf(std::vector<std::int16_t>(1000, 500)), false, 1);
    Mix(1);
    mixer.Adjust(voice, 1, true);
    // This is far more than the clip's 1000 frames, so a voice that kept advancing while paused
    // would have run out and the resumed mix would end in silence.
    Mix(5000);
    EXPECT_THAT(Mix(10), Each(0));
    mixer.Adjust(voice, 1, false);
    EXPECT_EQ(Mix(400).back(), 500);
}

TEST_F(MixerTest, AReleasedVoicePlaysOutOnlyIfADeviceHasBegunIt)
{
    const auto heard = mixer.Start(ClipOf({1, 2}), false, 1);
    Mix(1);
    const SoundClip clip = ClipOf({100});
    mixer.Release(mixer.Start(clip, false, 1));
    mixer.Release(heard);
    // One owner, the local clip, means the mixer has already let go of the voice that was never
    // mixed. The voice already begun still plays its remaining 2.
    EXPECT_EQ(clip.Storage.use_count(), 1);
    EXPECT_THAT(Mix(2), ElementsAre(2, 0));
}

/// A song too long to be mapped, each of whose frames tells where it lies: a ramp that starts again every 20,000.
class StreamedSongTest : public MixerTest {
protected:
    // Just over the mapping limit, so that Open chooses streaming.
    static constexpr std::size_t Length = SoundClip::MostMappedBytes / sizeof(SoundFrame) + 12345;

    // Wrapping at Length lets a looped position be looked up directly. Values run from -10000 to
    // 9999 and fit a 16-bit sample.
    static int Expected(std::size_t frame) { return int(frame % Length % 20000) - 10000; }

    StreamedSongTest()
    {
        std::ofstream out(song, std::ios::binary);
        const WavHeader header(Length);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        for (std::size_t frame = 0; frame < Length; ++frame) {
            const SoundFrame sample{std::int16_t(Expected(frame)), std::int16_t(Expected(frame))};
            out.write(reinterpret_cast<const char*>(&sample), sizeof(sample));
        }
    }

    /// Whether the process has any part of the song's file mapped.
    bool IsMapped() const
    {
        // Linux lists each mapping on a line that ends with the file's path.
        std::ifstream maps("/proc/self/maps");
        for (std::string line; std::getline(maps, line);) {
            if (line.ends_with(song.string()))
                return true;
        }
        return false;
    }

    /// Mixes that many frames as a device does, in its parts, the feeder keeping up; tells the first frame that
    /// differs from the song, or -1.
    std::ptrdiff_t FirstWrongFrame(std::size_t from, std::size_t count, std::size_t part = 512)
    {
        // Whole parts are mixed, so a count that isn't a multiple of the part is rounded up. Feed
        // comes after each part, which means the first one relies on what Start put in the ring.
        for (std::size_t done = 0; done < count; done += part) {
            const std::vector<int> samples = Mix(int(part));
            for (std::size_t i = 0; i < part; ++i) {
                if (samples[i] != Expected(from + done + i))
                    return std::ptrdiff_t(done + i);
            }
            mixer.Feed();
        }
        return -1;
    }

    const TempFolder folder;
    const std::filesystem::path song = folder.Path() / "song.wav";
};

TEST_F(StreamedSongTest, ItPlaysFromASmallRingAndLoopsWithNoSeam)
{
    const Result<SoundClip> clip = SoundClip::Open(song);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Seconds(), float(Length) / SampleRate);
    mixer.Start(*clip, true, 1);
    EXPECT_FALSE(IsMapped());
    // Twice round, in parts that fall across the song's end and the ring's at every place.
    EXPECT_EQ(FirstWrongFrame(0, 2 * Length, 500), -1);
    EXPECT_FALSE(IsMapped());
}

TEST_F(StreamedSongTest, AFeederThatFallsBehindLeavesAGapAndLosesNothing)
{
    mixer.Start(*SoundClip::Open(song), false, 1);
    // With no Feed, exactly one ring of song is heard and the remaining 1000 frames are silent.
    // The gap uses up no song: after Feed, playback resumes at frame RingFrames.
    std::vector<int> heard = Mix(int(SoundStream::RingFrames + 1000));
    EXPECT_EQ(heard[SoundStream::RingFrames - 1], Expected(SoundStream::RingFrames - 1));
    EXPECT_THAT(std::vector(heard.begin() + SoundStream::RingFrames, heard.end()), Each(0));
    mixer.Feed();
    EXPECT_EQ(FirstWrongFrame(SoundStream::RingFrames, Length - SoundStream::RingFrames - 100), -1);
}

TEST_F(StreamedSongTest, ASongThatDoesNotLoopEndsWithItsLastFrame)
{
    mixer.Start(*SoundClip::Open(song), false, 1);
    EXPECT_EQ(FirstWrongFrame(0, Length - Length % 512), -1);
    // The whole parts of 512 are done, so this takes the remainder and ten frames more. The index
    // of the last frame needs Length not to be a multiple of 512.
    const std::vector<int> end = Mix(int(Length % 512) + 10);
    EXPECT_EQ(end[Length % 512 - 1], Expected(Length - 1));
    EXPECT_THAT(std::vector(end.end() - 10, end.end()), Each(0));
}

TEST_F(StreamedSongTest, AFeederOnItsOwnThreadWakesWhenAStreamIsHungryAndStopsWhenTold)
{
    const SoundClip clip = *SoundClip::Open(song);
    mixer.Start(clip, true, 1);
    // Declared after the clip, so it is destroyed first: the jthread requests a stop, AwaitHunger
    // returns false and the thread is joined while clip and mixer still exist. That holds when an
    // assertion leaves the test early too.
    const std::jthread feeder([this](const std::stop_token& stop) {
        while (mixer.AwaitHunger(stop))
            mixer.Feed();
    });
    // Three rings' worth can't come from the initial fill alone, so the feeder must really wake.
    for (std::size_t done = 0; done < 3 * SoundStream::RingFrames; done += 512) {
        const std::vector<int> samples = Mix(512);
        ASSERT_EQ(samples.back(), Expected(done + 511));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waiting until the stream is fed keeps the next Mix from running dry on a slow machine;
        // the deadline turns a stuck feeder into a failure instead of a hang.
        while (clip.Stream->IsHungry())
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp);
    }
}

TEST_F(StreamedSongTest, AStreamedFileCutShortIsRefused)
{
    // Two bytes are one channel of the last frame, so even half a missing frame must be noticed.
    std::filesystem::resize_file(song, std::filesystem::file_size(song) - 2);
    EXPECT_FALSE(SoundClip::Open(song));
}

} // namespace
} // namespace quorvel
