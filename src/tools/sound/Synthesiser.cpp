#include "tools/sound/Synthesiser.h"

#include "engine/audio/Wav.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

constexpr float SongTail = 6;
constexpr float EffectTail = 1.5f;
constexpr double SongRoom = 0.78;
constexpr double EffectRoom = 0.4;
constexpr int PanController = 10;
constexpr int ReverbController = 91;

/// A key going down, or with no velocity, up.
struct KeyEvent {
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
    // The first sixteen include the drum kit's.
    return 16 + int(&instrument - Instruments);
}

/// A ringing note is let go before its key is struck again, or its end would cut the next one short.
float ReleaseTime(const Note& note, const Score& score)
{
    float release = note.start + note.length + note.instrument->ring;
    for (const Note& other : score.notes) {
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

void Reset(fluid_synth_t* synth, double roomSize)
{
    fluid_synth_system_reset(synth);
    fluid_synth_set_reverb_group_roomsize(synth, -1, roomSize);
    for (const Instrument& instrument : Instruments) {
        const int channel = ChannelOf(instrument);
        fluid_synth_set_channel_type(synth, channel, CHANNEL_TYPE_MELODIC);
        fluid_synth_bank_select(synth, channel, 0);
        fluid_synth_program_change(synth, channel, instrument.program);
        fluid_synth_cc(synth, channel, PanController, instrument.pan);
        fluid_synth_cc(synth, channel, ReverbController, instrument.reverb);
    }

    // The synthesiser works ahead, and still holds a moment of the sound before.
    std::array<float, 2048> stale{};
    fluid_synth_write_float(synth, stale.size() / 2, stale.data(), 0, 2, stale.data(), 1, 2);
}

} // namespace

struct Synthesiser::Handles {
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{nullptr, delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth{nullptr, delete_fluid_synth};
};

Synthesiser::Synthesiser(const std::filesystem::path& soundFont) : handles(std::make_unique<Handles>())
{
    // Nothing is played aloud, so no sound driver need be probed.
    const char* noDrivers[] = {nullptr};
    fluid_audio_driver_register(noDrivers);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);

    handles->settings.reset(new_fluid_settings());
    fluid_settings_t* settings = handles->settings.get();
    fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
    fluid_settings_setint(settings, "synth.midi-channels", 48);
    fluid_settings_setint(settings, "synth.lock-memory", false);
    fluid_settings_setint(settings, "synth.chorus.active", false);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.45);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.9);

    handles->synth.reset(new_fluid_synth(settings));
    if (fluid_synth_sfload(handles->synth.get(), soundFont.c_str(), true) == FLUID_FAILED)
        throw std::runtime_error(fmt::format("the sound font {} cannot be read", soundFont.string()));
}

Synthesiser::~Synthesiser() = default;

Recording Synthesiser::Record(const Score& score)
{
    fluid_synth_t* synth = handles->synth.get();
    Reset(synth, score.isSong ? SongRoom : EffectRoom);

    const int frameCount = FrameAt(score.seconds + (score.isSong ? SongTail : EffectTail));
    Recording recording(2 * std::size_t(frameCount));
    int recorded = 0;
    const auto recordUntil = [&](int frame) {
        float* next = recording.data() + 2 * recorded;
        fluid_synth_write_float(synth, frame - recorded, next, 0, 2, next, 1, 2);
        recorded = frame;
    };
    for (const KeyEvent& event : KeyEventsOf(score)) {
        recordUntil(std::min(event.frame, frameCount));
        fluid_synth_noteon(synth, event.channel, event.key, event.velocity);
    }
    recordUntil(frameCount);
    return recording;
}

} // namespace quorvel
