#pragma once

#include "engine/audio/Wav.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <memory>
#include <span>

namespace quorvel {

/// A sound, as a cheap value. Its file is mapped, so only what is heard is ever read.
struct SoundClip {
    /// Fails on a file that is empty, cut short or not in the format of Wav.h.
    static Result<SoundClip> Open(const std::filesystem::path& file);

    float Seconds() const { return float(Frames.size()) / SampleRate; }

    std::span<const SoundFrame> Frames;
    /// Keeps the frames in memory.
    std::shared_ptr<const void> Storage;
};

} // namespace quorvel
