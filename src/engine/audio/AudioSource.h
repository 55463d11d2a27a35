#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// Plays sound resources, named without their extension. With no sound device it is silent and otherwise behaves the
/// same. Everything pauses with the app, and stops when the source is disabled. A missing clip is logged.
class AudioSource : public Component {
public:
    /// Replaces this source's clip. It starts from the beginning, also on a paused source.
    void Play(std::string_view clip, bool loop);
    /// A short effect, over whatever else is playing.
    void PlayOneShot(std::string_view clip, float volumeScale = 1);

    void Stop();
    void SetPaused(bool paused);
    /// False while paused.
    bool IsPlaying() const;
    const std::string& Clip() const;

    float Volume() const;
    void SetVolume(float volume);
    bool IsMuted() const;
    void SetMuted(bool muted);

    /// Raised with the name of every clip that any source starts audibly, sound device or not.
    static Event<std::string_view>& OnPlayed();

protected:
    void OnUpdate() override;
    void OnDisabled() override;
    void OnAppPause(bool paused) override;

private:
    /// The mixer's own position is never read: counting frames' time makes a run the same with no device.
    struct Playback {
        Mixer::VoiceId voice;
        float secondsLeft;
        float volumeScale;
        bool isOneShot;
    };

    void Begin(std::string_view name, bool loop, float volumeScale, bool isOneShot);
    void UpdateVoices() const;
    float Gain() const { return muted ? 0 : volume; }

    std::vector<Playback> playbacks;
    std::string clip;
    float volume = 1;
    bool muted = false;
    bool paused = false;
    bool appPaused = false;
};

} // namespace quorvel
