/*
 * Mixes the playing voices into 16-bit stereo frames and keeps streamed sounds supplied. Start,
 * Adjust, Stop and Release change the voices under the mutex that Mix also holds while it adds
 * them into float sums and squeezes these into range. When a stream runs low, Mix raises the
 * `hunger` counter, which wakes whoever waits in AwaitHunger so that Feed can refill the streams.
 */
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

// Bends loud sums towards full scale so that they do not overflow the 16-bit result. Taking full
// scale as 1, the knee is 0.7 and the headroom 0.3: a sample of 1.3 has an excess of 0.6 and
// becomes 0.7 + 0.3 * 0.6 / 0.9 = 0.9.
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
    // Pausing and stopping fade to 0, since cutting the wave off at once would click.
    const float target = paused || stopped ? 0 : gain;
    // The first call takes the target level directly, so a sound's opening is not softened; later
    // changes are ramped.
    if (!std::exchange(begun, true))
        level = target;

    std::span<const SoundFrame> ready;
    std::size_t used = 0;
    for (Sum& sum : sums) {
        // `used` counts frames read but not yet taken. They are handed to Advance before more are
        // asked for, which lets a loop wrap within one part.
        if (used == ready.size()) {
            Advance(std::exchange(used, 0));
            if (HasEnded())
                break;
            ready = Ready();
            // A stream whose feeder has fallen behind leaves a gap, and never a wait.
            if (ready.empty())
                break;
        }
        // Once silent, a paused voice reads no further and so keeps its place.
        if ((paused || stopped) && level == 0)
            break;
        level = std::clamp(target, level - LevelStep, level + LevelStep);
        const SoundFrame frame = ready[used++];
        if (level > 0) {
            sum.left += float(frame.left) * level;
            sum.right += float(frame.right) * level;
        }
    }
    // Takes just the frames read since the last fetch, as earlier ones went through Advance inside
    // the loop.
    Advance(used);
}

std::span<const SoundFrame> Mixer::Voice::Ready() const
{
    if (!clip.Stream)
        return clip.Frames.subspan(position);
    const std::span<const SoundFrame> ready = clip.Stream->Ready();
    // The stream goes round the file, but a voice that does not loop ends with it.
    return loop ? ready : ready.first(std::min(ready.size(), clip.FrameCount() - position));
}

void Mixer::Voice::Advance(std::size_t frames)
{
    if (clip.Stream)
        clip.Stream->Take(frames);
    // For a loop of 100 frames, 90 + 10 wraps to 0, so its position never equals FrameCount and
    // HasEnded does not take it for finished.
    position += frames;
    if (loop)
        position %= clip.FrameCount();
}

bool Mixer::Voice::HasEnded() const
{
    // A stopped voice lives on until its fade has reached 0.
    return position == clip.FrameCount() || (stopped && level == 0);
}

template <class Change>
void Mixer::Steer(VoiceId id, Change change)
{
    const std::scoped_lock lock(mutex);
    // An id whose voice is gone is ignored, so callers may keep ids past the end of a sound. Ended
    // voices leave the list in the sweep below, not in Mix.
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
    // A voice that Mix never reached would otherwise stay for good when no device asks for sound;
    // one that has begun plays to its end.
    Steer(id, [](Voice& voice) { voice.stopped |= !voice.begun; });
}

void Mixer::Mix(std::span<SoundFrame> output)
{
    const std::scoped_lock lock(mutex);
    // The sums hold PartFrames at most, so longer output goes in parts: if that were 256, 600
    // frames would be done as 256, 256 and 88.
    for (std::size_t done = 0; done < output.size(); done += PartFrames) {
        const std::span part = std::span(sums).first(std::min(PartFrames, output.size() - done));
        std::ranges::fill(part, Sum{});
        for (Voice& voice : voices)
            voice.AddTo(part);
        std::ranges::transform(part, output.begin() + std::ptrdiff_t(done), [](Sum sum) {
            return SoundFrame{Squeezed(sum.left), Squeezed(sum.right)};
        });
    }
    if (std::ranges::any_of(voices,
                            [](const Voice& voice) { return voice.clip.Stream && voice.clip.Stream->IsHungry(); })) {
        hunger.fetch_add(1, std::memory_order_release);
        hunger.notify_one();
    }
}

void Mixer::Feed()
{
    // Shared ownership keeps a stream alive while it is fed, even if its voice is erased
    // meanwhile. Streams beyond MostStreams are passed over in this round.
    std::array<std::shared_ptr<SoundStream>, MostStreams> streams;
    {
        const std::scoped_lock lock(mutex);
        auto next = streams.begin();
        for (const Voice& voice : voices) {
            if (voice.clip.Stream && next != streams.end())
                *next++ = voice.clip.Stream;
        }
    }
    // The file is read with the mixer free, so that a slow disk holds up neither the device nor the main thread.
    for (const std::shared_ptr<SoundStream>& stream : streams) {
        if (stream)
            stream->Feed();
    }
}

bool Mixer::AwaitHunger(const std::stop_token& stop)
{
    // A stop must change the counter as well, because an atomic wait goes back to sleep when it is
    // notified but finds the old value.
    const std::stop_callback wake(stop, [this] {
        hunger.fetch_add(1, std::memory_order_release);
        hunger.notify_one();
    });
    // Returns at once if the counter has moved since the last call, so hunger raised while Feed
    // was busy is not lost.
    hunger.wait(hungerFed, std::memory_order_acquire);
    hungerFed = hunger.load(std::memory_order_acquire);
    return !stop.stop_requested();
}

} // namespace quorvel
