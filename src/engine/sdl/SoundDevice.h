#pragma once

#include <cstdint>
#include <future>
#include <thread>

namespace quorvel {

class Mixer;

/// Plays a mixer for as long as it exists, and feeds its streams; with no sound card it does nothing, and says nothing.
/// It opens in the background, since a sound server can take long to answer. Make it after SDL's video has started.
class SoundDevice {
public:
    explicit SoundDevice(Mixer& mixer);
    ~SoundDevice();

private:
    struct Opened {
        /// SDL's name for the device, or 0.
        std::uint32_t device = 0;
        /// With no device, nothing is drawn from the streams, and there is no thread.
        std::jthread feeder;
    };

    static Opened Open(Mixer* mixer);

    std::future<Opened> opened;
};

} // namespace quorvel
