#pragma once

#include <cstdint>
#include <future>

namespace quorvel {

class Mixer;

/// Plays a mixer for as long as it exists; with no sound card it does nothing, and says nothing. It opens in the
/// background, since a sound server can take long to answer. Make it after SDL's video has started.
class SoundDevice {
public:
    explicit SoundDevice(Mixer& mixer);
    ~SoundDevice();

private:
    /// SDL's name for the device, or 0.
    std::future<std::uint32_t> device;
};

} // namespace quorvel
