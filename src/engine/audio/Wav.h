#pragma once

#include <bit>
#include <cstdint>
#include <limits>

namespace quorvel {

/// Every sound is made at build time in the one format that the mixer plays: 16-bit stereo at this rate.
inline constexpr int SampleRate = 32000;

struct SoundFrame {
    static constexpr float FullScale = std::numeric_limits<std::int16_t>::max();

    std::int16_t left = 0;
    std::int16_t right = 0;
};

/// The start of a WAV file in that format, byte for byte. Its frames follow.
struct WavHeader {
    explicit WavHeader(std::size_t frameCount)
        : riffSize(std::uint32_t(36 + frameCount * sizeof(SoundFrame))),
          dataSize(std::uint32_t(frameCount * sizeof(SoundFrame)))
    {}

    bool operator==(const WavHeader&) const = default;

    char riff[4]{'R', 'I', 'F', 'F'};
    std::uint32_t riffSize;
    char waveFormat[8]{'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::uint32_t formatSize = 16;
    std::uint16_t encoding = 1;
    std::uint16_t channels = 2;
    std::uint32_t framesPerSecond = SampleRate;
    std::uint32_t bytesPerSecond = SampleRate * sizeof(SoundFrame);
    std::uint16_t bytesPerFrame = sizeof(SoundFrame);
    std::uint16_t bitsPerSample = 16;
    char data[4]{'d', 'a', 't', 'a'};
    std::uint32_t dataSize;
};

static_assert(sizeof(WavHeader) == 44 && std::endian::native == std::endian::little);

} // namespace quorvel
