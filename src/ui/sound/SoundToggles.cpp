/*
 * Links a pair of buttons to a stored switch and to SoundManager. A click, or the component's
 * start, leads to Turn, which applies the state through the subclass, stores it and shows the
 * matching button. The music switch also starts a song, while the effects switch just sets a flag.
 */
#include "ui/sound/SoundToggles.h"

#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "ui/sound/SoundManager.h"

#include <fmt/format.h>

namespace quorvel {

SoundToggle::SoundToggle(Ref<Button> buttonOn, Ref<Button> buttonOff, std::string_view key, std::string_view channel)
    : ButtonOn(std::move(buttonOn)), ButtonOff(std::move(buttonOff)), key(key), channel(channel)
{}

void SoundToggle::Toggle()
{
    // Named after what the tap will do, so it is built before Turn changes isOn: music that is on
    // reports "btn_setting_turnoff_bgm".
    GameE().ButtonTap(fmt::format("btn_setting_{}_{}", isOn ? "turnoff" : "turnon", channel));
    Turn(!isOn);
}

void SoundToggle::Turn(bool on)
{
    Apply(on);
    isOn = on;
    Preferences::SetInt(key, on ? 1 : 0);
    ButtonOn->Object().SetActive(on);
    ButtonOff->Object().SetActive(!on);
    // After Apply, so that the effects' own switch is heard going on and not going off.
    Sound().PlaySfxButton();
}

void SoundToggle::OnCreated()
{
    ButtonOn->OnClick.Add(*this, &SoundToggle::Toggle);
    ButtonOff->OnClick.Add(*this, &SoundToggle::Toggle);
}

void SoundToggle::OnStart()
{
    // SoundManager must have registered earlier, since it stores 1 for a key that was never set.
    Turn(Preferences::GetInt(key) == 1);
}

BGMSliderHelper::BGMSliderHelper(Ref<Button> buttonOn, Ref<Button> buttonOff)
    : SoundToggle(std::move(buttonOn), std::move(buttonOff), KEY_SAVE_BGM, "bgm")
{}

void BGMSliderHelper::OnStoryStart()
{
    // Bypasses Turn, so isOn and the stored value survive for OnStoryEnd to apply again.
    SoundManager::Instance()->EnableBGM(false);
}

void BGMSliderHelper::Apply(bool on)
{
    // Must precede the song, which PlaySong would drop while the music is off.
    SoundManager::Instance()->EnableBGM(on);
    if (on)
        Sound().PlaySongActionPhase();
}

VolumeSliderHelper::VolumeSliderHelper(Ref<Button> buttonOn, Ref<Button> buttonOff)
    : SoundToggle(std::move(buttonOn), std::move(buttonOff), KEY_SAVE_VOLUMN, "sfx")
{}

void VolumeSliderHelper::Apply(bool on)
{
    // PlaySfx checks this flag before it starts a clip, so an effect already playing isn't cut
    // off.
    SoundManager::Instance()->IsSfxOff = !on;
}

} // namespace quorvel
