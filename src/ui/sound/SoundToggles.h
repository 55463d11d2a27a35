#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/Button.h"

#include <string_view>

namespace quorvel {

/// A switch of the settings popup, with a button for each state: exactly one is shown, and a click on it toggles.
/// It applies its stored value when it starts. It needs a live SoundManager.
class SoundToggle : public Component {
public:
    Ref<Button> ButtonOn;
    Ref<Button> ButtonOff;

    bool IsOn() const { return isOn; }
    void Toggle();
    void TurnOn() { Turn(true); }
    void TurnOff() { Turn(false); }

protected:
    /// `channel` ends the names that its taps are reported under.
    SoundToggle(Ref<Button> buttonOn, Ref<Button> buttonOff, std::string_view key, std::string_view channel);

    void Turn(bool on);

private:
    virtual void Apply(bool on) = 0;

    void OnCreated() override;
    void OnStart() override;

    std::string_view key;
    std::string_view channel;
    bool isOn = false;
};

/// The music switch.
class BGMSliderHelper final : public SoundToggle {
public:
    static constexpr std::string_view KEY_SAVE_BGM = "USER_BGM";

    BGMSliderHelper(Ref<Button> buttonOn, Ref<Button> buttonOff);

    /// Silences the music and stores nothing, until OnStoryEnd.
    void OnStoryStart();
    void OnStoryEnd() { Turn(IsOn()); }

private:
    void Apply(bool on) override;
};

/// The sound effects' switch.
class VolumeSliderHelper final : public SoundToggle {
public:
    static constexpr std::string_view KEY_SAVE_VOLUMN = "USER_VOLUMN";

    VolumeSliderHelper(Ref<Button> buttonOn, Ref<Button> buttonOff);

private:
    void Apply(bool on) override;
};

} // namespace quorvel
