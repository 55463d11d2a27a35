#pragma once

#include "engine/audio/SoundClip.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <vector>

namespace quorvel {

/// Sums the sounds that are playing. The main thread steers it, and a sound device, if there is one, draws from it on
/// a thread of its own, which neither allocates nor reads a file; a third thread feeds the streamed clips. The run's
/// mixer is PerRun<Mixer>().
class Mixer {
public:
    enum class VoiceId : unsigned {};

    VoiceId Start(SoundClip clip, bool loop, float gain);
    /// These take a few milliseconds to act, so that none of them clicks. They ignore a voice that has ended.
    void Adjust(VoiceId id, float gain, bool paused);
    void Stop(VoiceId id);
    /// Lets a voice that is being heard play to its end, and drops one that no device has begun.
    void Release(VoiceId id);

    /// The next frames. However many sounds overlap, they are squeezed and never clipped.
    void Mix(std::span<SoundFrame> output);

    /// For the feeder: tops up the streams of the clips that are playing.
    void Feed();
    /// For the feeder: waits until a stream is hungry, and tells whether to go on feeding.
    bool AwaitHunger(const std::stop_token& stop);

private:
    struct Sum {
        float left = 0;
        float right = 0;
    };

    /// Mixed at once; the output is mixed in parts of this size.
    static constexpr std::size_t PartFrames = 512;
    /// Streams fed at once: songs that fade into one another.
    static constexpr std::size_t MostStreams = 8;

    struct Voice {
        void AddTo(std::span<Sum> sums);
        bool HasEnded() const;
        /// The frames that follow the voice's place, one after the other.
        std::span<const SoundFrame> Ready() const;
        void Advance(std::size_t frames);

        VoiceId id;
        SoundClip clip;
        bool loop;
        float gain;
        /// Follows the gain.
        float level = 0;
        std::size_t position = 0;
        bool begun = false;
        bool paused = false;
        bool stopped = false;
    };

    template <class Change>
    void Steer(VoiceId id, Change change);

    std::mutex mutex;
    std::vector<Voice> voices;
    std::array<Sum, PartFrames> sums;
    unsigned lastId = 0;
    /// Raised when a stream grows hungry.
    std::atomic<unsigned> hunger = 0;
    unsigned hungerFed = 0;
};

} // namespace quorvel
