#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace quorvel {

/// Plays sound resources, named without their extension. With no sound device it is silent and otherwise behaves the
/// same. Everything pauses with the app.
class AudioSource : public Component {
public:
    /// Replaces this source's clip. It is streamed, so this is for songs.
    void Play(std::string_view clip, bool loop);
    /// A short effect, over whatever else is playing.
    void PlayOneShot(std::string_view clip, float volumeScale = 1);

    void Stop();
    void SetPaused(bool paused);
    bool IsPlaying() const;
    const std::string& Clip() const;

    float Volume() const;
    void SetVolume(float volume);
    bool IsMuted() const;
    void SetMuted(bool muted);

    /// Raised with the name of every clip that any source starts audibly, sound device or not.
    static Event<std::string_view>& OnPlayed();
};

} // namespace quorvel
