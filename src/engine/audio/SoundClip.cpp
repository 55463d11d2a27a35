/*
 * Opens a sound in one of two ways, chosen by the file's size: above MostMappedBytes it goes to
 * SoundStream, otherwise it is mapped whole and its frames are viewed in place. The mapping
 * travels in the clip's Storage, whose deleter unmaps it when the last copy goes.
 */
#include "engine/audio/SoundClip.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

namespace quorvel {
namespace {

std::shared_ptr<const void> MapFile(const std::filesystem::path& file, std::size_t size)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    void* start = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // A mapping outlives its descriptor, so this is closed whether or not mmap succeeded.
    close(descriptor);
    if (start == MAP_FAILED)
        return nullptr;
    return {start, [size](void* mapped) { munmap(mapped, size); }};
}

} // namespace

Result<SoundClip> SoundClip::Open(const std::filesystem::path& file)
{
    std::error_code error;
    const std::size_t size = std::filesystem::file_size(file, error);
    if (!error && size > MostMappedBytes) {
        Result<std::shared_ptr<SoundStream>> stream = SoundStream::Open(file);
        if (!stream)
            return Error{stream.Message()};
        return SoundClip{.Stream = *std::move(stream)};
    }
    if (!error && size >= sizeof(WavHeader) + sizeof(SoundFrame)) {
        const std::size_t frameCount = (size - sizeof(WavHeader)) / sizeof(SoundFrame);
        const std::shared_ptr<const void> mapped = MapFile(file, size);
        const auto* header = static_cast<const WavHeader*>(mapped.get());
        // The expected header is built from the file's size, so one comparison checks format and
        // length: 52 bytes give two frames.
        if (header && *header == WavHeader(frameCount))
            return SoundClip{{reinterpret_cast<const SoundFrame*>(header + 1), frameCount}, mapped};
    }
    return Error{fmt::format("The sound {} cannot be read.", file.string())};
}

} // namespace quorvel
