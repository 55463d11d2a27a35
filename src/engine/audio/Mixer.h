#pragma once

#include "engine/audio/SoundClip.h"

#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace quorvel {

/// Sums the sounds that are playing. The main thread steers it, and a sound device, if there is one, draws from it on
/// a thread of its own. The run's mixer is PerRun<Mixer>().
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

private:
    struct Sum {
        float left = 0;
        float right = 0;
    };

    struct Voice {
        void AddTo(std::span<Sum> sums);
        bool HasEnded() const;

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
    std::vector<Sum> sums;
    unsigned lastId = 0;
};

} // namespace quorvel
