#include "engine/audio/Mixer.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

class MixerTest : public ::testing::Test {
protected:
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
    EXPECT_THAT(Mix(4), ElementsAre(101, 202, 3, 1));
    EXPECT_THAT(Mix(3), ElementsAre(2, 3, 1));
}

TEST_F(MixerTest, LoudSumsAreSqueezedAndKeepTheirShape)
{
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
    EXPECT_EQ(clip.Storage.use_count(), 1);
    EXPECT_THAT(Mix(2), ElementsAre(2, 0));
}

} // namespace
} // namespace quorvel
