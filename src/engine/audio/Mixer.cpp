#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

/// From silence to full gain in 8 ms.
constexpr float LevelStep = 1 / (0.008f * SampleRate);
/// Below this a sample passes unchanged.
constexpr float Knee = 0.7f * SoundFrame::FullScale;
constexpr float Headroom = SoundFrame::FullScale - Knee;

std::int16_t Squeezed(float sample)
{
    const float excess = std::abs(sample) - Knee;
    if (excess > 0)
        sample = std::copysign(Knee + Headroom * excess / (excess + Headroom), sample);
    return static_cast<std::int16_t>(sample);
}

} // namespace

void Mixer::Voice::AddTo(std::span<Sum> sums)
{
    const float target = paused || stopped ? 0 : gain;
    if (!std::exchange(begun, true))
        level = target;

    for (Sum& sum : sums) {
        if (HasEnded() || (paused && level == 0))
            return;
        level = std::clamp(target, level - LevelStep, level + LevelStep);
        if (level > 0) {
            sum.left += float(clip.Frames[position].left) * level;
            sum.right += float(clip.Frames[position].right) * level;
        }
        if (++position == clip.Frames.size() && loop)
            position = 0;
    }
}

bool Mixer::Voice::HasEnded() const
{
    return position == clip.Frames.size() || (stopped && level == 0);
}

template <class Change>
void Mixer::Steer(VoiceId id, Change change)
{
    const std::scoped_lock lock(mutex);
    if (const auto voice = std::ranges::find(voices, id, &Voice::id); voice != voices.end())
        change(*voice);
    std::erase_if(voices, std::mem_fn(&Voice::HasEnded));
}

Mixer::VoiceId Mixer::Start(SoundClip clip, bool loop, float gain)
{
    const std::scoped_lock lock(mutex);
    return voices.emplace_back(Voice{VoiceId(++lastId), std::move(clip), loop, gain}).id;
}

void Mixer::Adjust(VoiceId id, float gain, bool paused)
{
    Steer(id, [&](Voice& voice) {
        voice.gain = gain;
        voice.paused = paused;
    });
}

void Mixer::Stop(VoiceId id)
{
    Steer(id, [](Voice& voice) { voice.stopped = true; });
}

void Mixer::Release(VoiceId id)
{
    Steer(id, [](Voice& voice) { voice.stopped |= !voice.begun; });
}

void Mixer::Mix(std::span<SoundFrame> output)
{
    const std::scoped_lock lock(mutex);
    sums.assign(output.size(), {});
    for (Voice& voice : voices)
        voice.AddTo(sums);
    std::ranges::transform(sums, output.begin(), [](Sum sum) {
        return SoundFrame{Squeezed(sum.left), Squeezed(sum.right)};
    });
}

} // namespace quorvel
