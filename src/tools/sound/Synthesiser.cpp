/*
 * Renders a score through FluidSynth into interleaved stereo floats, without playing it. The notes
 * become key events sorted by time; Synthesise records up to each event, applies it, and at last
 * records the tail. An instrument's index in Instruments is its channel, both where the channels
 * are set up and where events are made, so a note's instrument must point into that array.
 */
#include "tools/sound/Synthesiser.h"

#include "engine/audio/Wav.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace quorvel {
namespace {

// Seconds recorded after the score's end, for what still rings. Master fades a song over its last
// second, which this tail has room for.
constexpr float SongTail = 6;
constexpr float EffectTail = 1.5f;
constexpr double SongRoom = 0.78;
constexpr double EffectRoom = 0.4;
constexpr int VolumeController = 7;
constexpr int PanController = 10;
constexpr int ReverbController = 91;

/// A key going down, or with no velocity, up.
struct KeyEvent {
    // The order of the fields is the sorting order: at one frame, velocity 0 sorts first, so a key
    // is let go before it is struck again.
    int frame;
    int velocity;
    int channel;
    int key;

    auto operator<=>(const KeyEvent&) const = default;
};

int FrameAt(float seconds)
{
    return int(seconds * SampleRate);
}

int ChannelOf(const Instrument& instrument)
{
    return int(&instrument - Instruments);
}

/// A ringing note is let go before its key is struck again, or its end would cut the next one short.
float ReleaseTime(const Note& note, const Score& score)
{
    float release = note.start + note.length + note.instrument->ring;
    for (const Note& other : score.notes) {
        // Bells of length 0.1 at 0 would ring until 1.1; struck again at 0.5, they are let go at
        // 0.5. Notes struck together don't shorten each other.
        if (other.instrument == note.instrument && other.key == note.key && other.start > note.start)
            release = std::min(release, other.start);
    }
    return release;
}

std::vector<KeyEvent> KeyEventsOf(const Score& score)
{
    std::vector<KeyEvent> events;
    for (const Note& note : score.notes) {
        events.push_back({FrameAt(note.start), note.velocity, ChannelOf(*note.instrument), note.key});
        events.push_back({FrameAt(ReleaseTime(note, score)), 0, ChannelOf(*note.instrument), note.key});
    }
    std::ranges::sort(events);
    return events;
}

using Settings = std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)>;
using Synth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

Settings MakeSettings(double roomSize)
{
    // Nothing is played aloud, so no sound driver need be probed.
    const char* noDrivers[] = {nullptr};
    // Must come before the settings are made, since that is when the drivers add theirs.
    fluid_audio_driver_register(noDrivers);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);

    Settings settings(new_fluid_settings(), delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", SampleRate);
    // FluidSynth takes channels in sixteens, and there are more than sixteen instruments.
    fluid_settings_setint(settings.get(), "synth.midi-channels", 32);
    fluid_settings_setint(settings.get(), "synth.lock-memory", false);
    fluid_settings_setint(settings.get(), "synth.chorus.active", false);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", roomSize);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.45);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.9);
    return settings;
}

Synth MakeSynth(const Settings& settings, const std::filesystem::path& soundFont)
{
    Synth synth(new_fluid_synth(settings.get()), delete_fluid_synth);
    const int font = fluid_synth_sfload(synth.get(), soundFont.c_str(), false);
    if (font == FLUID_FAILED)
        throw std::runtime_error(fmt::format("the sound font {} cannot be read", soundFont.string()));

    for (const Instrument& instrument : Instruments) {
        const int channel = ChannelOf(instrument);
        // Bank 0 is named outright, since the channel with index 9 is otherwise kept for drums.
        fluid_synth_program_select(synth.get(), channel, font, 0, instrument.program);
        fluid_synth_cc(synth.get(), channel, VolumeController, instrument.volume);
        fluid_synth_cc(synth.get(), channel, PanController, instrument.pan);
        fluid_synth_cc(synth.get(), channel, ReverbController, instrument.reverb);
    }
    return synth;
}

} // namespace

Recording Synthesise(const Score& score, const std::filesystem::path& soundFont)
{
    // A new one for each score: even after a reset, its room still rings with the sound before.
    const Settings settings = MakeSettings(score.isSong ? SongRoom : EffectRoom);
    // Declared after the settings so that it is deleted before them, as FluidSynth requires.
    const Synth synth = MakeSynth(settings, soundFont);

    const int frameCount = FrameAt(score.seconds + (score.isSong ? SongTail : EffectTail));
    Recording recording(2 * std::size_t(frameCount));
    int recorded = 0;
    const auto recordUntil = [&](int frame) {
        float* next = recording.data() + 2 * std::ptrdiff_t{recorded};
        // Left goes to the even places and right to the odd. Sorted events keep the length from
        // being negative.
        fluid_synth_write_float(synth.get(), frame - recorded, next, 0, 2, next, 1, 2);
        recorded = frame;
    };
    for (const KeyEvent& event : KeyEventsOf(score)) {
        recordUntil(std::min(event.frame, frameCount));
        fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
    }
    recordUntil(frameCount);
    return recording;
}

} // namespace quorvel
