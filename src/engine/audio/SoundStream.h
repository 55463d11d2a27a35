#pragma once

#include "engine/audio/Wav.h"
#include "engine/core/Result.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace quorvel {

/// A long sound read from its file through a small ring, so that however long the song, only half a second of it is
/// in memory. One thread feeds it and another takes from it, neither waiting for the other. It goes round the file
/// without end: after its last frame comes its first, so a loop has no seam.
class SoundStream {
public:
    /// Half a second.
    static constexpr std::size_t RingFrames = 16384;

    /// The ring comes full. Fails on a file that is cut short or not in the format of Wav.h.
    static Result<std::shared_ptr<SoundStream>> Open(const std::filesystem::path& file);

    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    std::size_t FrameCount() const { return frameCount; }

    /// For the taker: the frames ready to be taken that lie one after the other in the ring; empty when the feeder
    /// has fallen behind.
    std::span<const SoundFrame> Ready() const;
    /// For the taker: those frames are used, and their room can be filled again.
    void Take(std::size_t frames);
    /// Whether half of the ring or more waits to be filled.
    bool IsHungry() const;

    /// For the feeder: fills the ring from the file. A file that can no longer be read leaves it as it is.
    void Feed();

private:
    SoundStream(int descriptor, std::size_t frameCount);

    int descriptor;
    std::size_t frameCount;
    std::vector<SoundFrame> ring;
    /// Frames ever put in and taken out; their difference is what is ready.
    std::atomic<std::uint64_t> fed = 0;
    std::atomic<std::uint64_t> taken = 0;
    /// The feeder's own: the next frame of the file to read.
    std::size_t nextInFile = 0;
};

} // namespace quorvel
