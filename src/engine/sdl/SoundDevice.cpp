#include "engine/sdl/SoundDevice.h"

#include "engine/audio/Mixer.h"

#include <SDL.h>
#include <dlfcn.h>

namespace quorvel {
namespace {

/// 16 ms: a press is heard in the frame that shows it.
constexpr Uint16 BufferFrames = 512;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// With no sound card ALSA complains on the terminal. It stays loaded, or it would forget the handler.
void SilenceAlsa()
{
    using SetHandler = int (*)(decltype(&IgnoreAlsaError));
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY)) {
        if (const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            setHandler(IgnoreAlsaError);
    }
}

void FillBuffer(void* mixer, Uint8* bytes, int size)
{
    static_cast<Mixer*>(mixer)->Mix({reinterpret_cast<SoundFrame*>(bytes), size / sizeof(SoundFrame)});
}

} // namespace

SoundDevice::Opened SoundDevice::Open(Mixer* mixer)
{
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return {};
    const SDL_AudioSpec format{.freq = SampleRate,
                               .format = AUDIO_S16SYS,
                               .channels = 2,
                               .samples = BufferFrames,
                               .callback = FillBuffer,
                               .userdata = mixer};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, false, &format, nullptr, 0);
    if (device == 0) {
        // With nothing to play on, the audio subsystem would only go on looking for devices, in a thread of its own
        // that keeps waking, while the game stays silent all the same.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return {};
    }
    SDL_PauseAudioDevice(device, false);
    return {device, std::jthread([mixer](const std::stop_token& stop) {
                while (mixer->AwaitHunger(stop))
                    mixer->Feed();
            })};
}

SoundDevice::SoundDevice(Mixer& mixer) : opened(std::async(std::launch::async, Open, &mixer)) {}

SoundDevice::~SoundDevice()
{
    Opened device = opened.get();
    if (device.device != 0)
        SDL_CloseAudioDevice(device.device);
    // The device draws no more, so the feeder can stop.
    device.feeder = {};
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace quorvel
