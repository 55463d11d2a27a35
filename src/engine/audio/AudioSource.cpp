/*
 * Plays named sounds through the run's shared mixer and keeps a list of playbacks, each with its
 * own countdown. Play and PlayOneShot meet in Begin, which opens the clip, starts a voice and
 * records it; OnUpdate counts the time down and lets go of finished voices. The setters for
 * volume, mute and pause store their value, and UpdateVoices then passes the combined result to
 * the voices.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

#include <limits>

namespace quorvel {
namespace {

// A type of its own, because PerRun finds its object by type and a plain Event of the same
// signature could be shared with other code.
struct PlayedEvent : Event<std::string_view> {};

Result<SoundClip> OpenClip(std::string_view name)
{
    if (const auto file = Resources::Find(fmt::format("{}.wav", name)))
        return SoundClip::Open(*file);
    return Error{fmt::format("The sound {} is missing.", name)};
}

} // namespace

void AudioSource::Play(std::string_view name, bool loop)
{
    // At most one playback is not a one-shot, since the old one is removed here before another is
    // added. Running effects carry on.
    if (const auto old = std::ranges::find(playbacks, false, &Playback::isOneShot); old != playbacks.end()) {
        PerRun<Mixer>().Stop(old->voice);
        playbacks.erase(old);
    }
    clip = name;
    // Lifts the source's own pause only; while the app is paused, the new clip still waits.
    paused = false;
    Begin(clip, loop, 1, false);
}

void AudioSource::PlayOneShot(std::string_view name, float volumeScale)
{
    Begin(name, false, volumeScale, true);
}

void AudioSource::Stop()
{
    for (const Playback& playback : std::exchange(playbacks, {}))
        PerRun<Mixer>().Stop(playback.voice);
}

void AudioSource::SetPaused(bool value)
{
    paused = value;
    UpdateVoices();
}

bool AudioSource::IsPlaying() const
{
    return !paused && !playbacks.empty();
}

const std::string& AudioSource::Clip() const
{
    return clip;
}

float AudioSource::Volume() const
{
    return volume;
}

void AudioSource::SetVolume(float value)
{
    volume = Clamp01(value);
    UpdateVoices();
}

bool AudioSource::IsMuted() const
{
    return muted;
}

void AudioSource::SetMuted(bool value)
{
    // Muted playbacks go on at gain 0 and keep counting down, so unmuting picks a sound up midway
    // instead of restarting it.
    muted = value;
    UpdateVoices();
}

Event<std::string_view>& AudioSource::OnPlayed()
{
    return PerRun<PlayedEvent>();
}

void AudioSource::OnUpdate()
{
    if (paused)
        return;
    for (Playback& playback : playbacks) {
        playback.secondsLeft -= Time::RealDelta();
        // Release, unlike Stop, lets a voice that has begun play out its last frames, as this
        // countdown and the device need not agree exactly.
        if (playback.secondsLeft <= 0)
            PerRun<Mixer>().Release(playback.voice);
    }
    std::erase_if(playbacks, [](const Playback& playback) { return playback.secondsLeft <= 0; });
}

void AudioSource::OnDisabled()
{
    Stop();
}

void AudioSource::OnAppPause(bool value)
{
    appPaused = value;
    UpdateVoices();
}

void AudioSource::Begin(std::string_view name, bool loop, float volumeScale, bool isOneShot)
{
    // A disabled source starts nothing, though Play has already stored the name that Clip returns.
    if (!IsActiveAndEnabled())
        return;
    const Result<SoundClip> sound = OpenClip(name);
    if (!sound)
        return Log::Error(sound.Message());

    // Infinity less a frame's time is still infinity, so a loop never runs out in OnUpdate.
    playbacks.push_back({.voice = PerRun<Mixer>().Start(*sound, loop, Gain() * volumeScale),
                         .secondsLeft = loop ? std::numeric_limits<float>::infinity() : sound->Seconds(),
                         .volumeScale = volumeScale,
                         .isOneShot = isOneShot});
    // Start is not told about pauses, so a voice begun during one must be paused here.
    UpdateVoices();
    // Mute alone decides: a clip started at volume 0 or during a pause is still announced.
    if (!muted)
        OnPlayed()(name);
}

void AudioSource::UpdateVoices() const
{
    // A volume of 0.5 and a one-shot's scale of 0.4 give a gain of 0.2.
    for (const Playback& playback : playbacks)
        PerRun<Mixer>().Adjust(playback.voice, Gain() * playback.volumeScale, paused || appPaused);
}

} // namespace quorvel
