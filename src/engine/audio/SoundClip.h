#pragma once

#include "engine/audio/SoundStream.h"
#include "engine/audio/Wav.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <memory>
#include <span>

namespace quorvel {

/// A sound, as a cheap value. A short one's file is mapped, so only what is heard is ever read; a long one, a song, is
/// streamed, since a mapping would keep all that was heard of it.
struct SoundClip {
    /// Files larger than this are streamed.
    static constexpr std::size_t MostMappedBytes = 1 << 20;

    /// Fails on a file that is empty, cut short or not in the format of Wav.h.
    static Result<SoundClip> Open(const std::filesystem::path& file);

    std::size_t FrameCount() const { return Stream ? Stream->FrameCount() : Frames.size(); }
    float Seconds() const { return float(FrameCount()) / SampleRate; }

    /// A mapped clip's frames.
    std::span<const SoundFrame> Frames;
    /// Keeps the frames in memory.
    std::shared_ptr<const void> Storage;
    /// A streamed clip's, which one voice alone plays.
    std::shared_ptr<SoundStream> Stream;
};

} // namespace quorvel
