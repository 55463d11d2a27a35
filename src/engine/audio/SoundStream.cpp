/*
 * Keeps a ring of frames filled from a file for one feeding and one taking thread, with no lock.
 * Two counters that only grow carry all the coordination: Feed writes frames and then raises fed,
 * Ready shows what lies between the counters, and Take raises taken to give the room back. A
 * counter modulo RingFrames is a place in the ring.
 */
#include "engine/audio/SoundStream.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

namespace quorvel {
namespace {

/// All those bytes at that place, or false.
bool ReadAt(int descriptor, void* into, std::size_t size, std::size_t place)
{
    auto* bytes = static_cast<char*>(into);
    // pread may return fewer bytes than asked for, so the rest is asked for again. Zero means the
    // file has ended, which counts as failure here.
    while (size > 0) {
        const ssize_t read = pread(descriptor, bytes, size, off_t(place));
        if (read <= 0)
            return false;
        bytes += read;
        place += std::size_t(read);
        size -= std::size_t(read);
    }
    return true;
}

} // namespace

Result<std::shared_ptr<SoundStream>> SoundStream::Open(const std::filesystem::path& file)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        // It is read from start to end, and round again.
        posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
        std::error_code error;
        const std::size_t size = std::filesystem::file_size(file, error);
        if (!error && size >= sizeof(WavHeader) + sizeof(SoundFrame)) {
            const std::size_t frameCount = (size - sizeof(WavHeader)) / sizeof(SoundFrame);
            WavHeader header(0);
            if (ReadAt(descriptor, &header, sizeof(header), 0) && header == WavHeader(frameCount)) {
                // From here the stream owns the descriptor, and its destructor closes it on the
                // failure path below.
                std::shared_ptr<SoundStream> stream(new SoundStream(descriptor, frameCount));
                stream->Feed();
                // Feed reports no error, so a ring that is not full is the sign that a read
                // failed.
                if (stream->fed == RingFrames)
                    return stream;
                return Error{fmt::format("The sound {} cannot be read.", file.string())};
            }
        }
        close(descriptor);
    }
    return Error{fmt::format("The sound {} cannot be read.", file.string())};
}

SoundStream::SoundStream(int descriptor, std::size_t frameCount)
    : descriptor(descriptor), frameCount(frameCount), ring(RingFrames)
{}

SoundStream::~SoundStream()
{
    close(descriptor);
}

std::span<const SoundFrame> SoundStream::Ready() const
{
    const std::uint64_t first = taken.load(std::memory_order_relaxed);
    // Pairs with the release in Feed: the frames counted here are already written.
    const std::uint64_t end = fed.load(std::memory_order_acquire);
    const std::size_t start = first % RingFrames;
    // Stops at the ring's end. With 16000 taken and 20000 fed, this gives 384 frames, and the
    // other 3616 come after those are taken.
    return std::span(ring).subspan(start, std::min<std::size_t>(end - first, RingFrames - start));
}

void SoundStream::Take(std::size_t frames)
{
    // Must not exceed what Ready gave, or the unsigned difference between the counters would wrap.
    taken.store(taken.load(std::memory_order_relaxed) + frames, std::memory_order_release);
}

bool SoundStream::IsHungry() const
{
    return fed.load(std::memory_order_relaxed) - taken.load(std::memory_order_relaxed) <= RingFrames / 2;
}

void SoundStream::Feed()
{
    std::uint64_t end = fed.load(std::memory_order_relaxed);
    const std::uint64_t first = taken.load(std::memory_order_acquire);
    while (end - first < RingFrames) {
        const std::size_t start = end % RingFrames;
        // One read ends where the ring wraps round, where the room ends, or where the file does.
        const std::size_t count =
            std::min({RingFrames - start, std::size_t(RingFrames - (end - first)), frameCount - nextInFile});
        if (!ReadAt(descriptor, &ring[start], count * sizeof(SoundFrame),
                    sizeof(WavHeader) + nextInFile * sizeof(SoundFrame)))
            break;
        // With 300000 frames in the file and 294912 read, count is at most 5088; once those are
        // read, the next turn starts from frame 0.
        nextInFile = (nextInFile + count) % frameCount;
        end += count;
        // Raised only after the read, so the taker never sees room that is still being filled.
        fed.store(end, std::memory_order_release);
    }
}

} // namespace quorvel
