/*
 * Plays one song at a time on a single source and overlapping effects on a pool of sources. A song
 * request fades the music out, and StartSong then swaps the clip and fades it in. Switching the
 * music off mutes its source and makes new requests be dropped. An ad uses the same mute, with two
 * flags to remember that it is an ad and that a song came due meanwhile.
 */
#include "ui/sound/SoundManager.h"

#include "engine/storage/Preferences.h"
#include "game/hubs/ServiceEvents.h"
#include "ui/sound/SoundToggles.h"

namespace quorvel {
namespace {

// Applies to each half of a song change, so the new song reaches full volume about two seconds
// after the request.
constexpr float FadeSeconds = 1;

/// A switch that was never set is on, and is stored so.
int ReadSwitch(std::string_view key)
{
    // Storing the default matters, because UnPauseShowAds and SoundToggle::OnStart read the keys
    // without one of their own.
    if (!Preferences::HasKey(key))
        Preferences::SetInt(key, 1);
    return Preferences::GetInt(key);
}

} // namespace

void SoundManager::OnRegistered()
{
    // The sources must exist before InitSound, which mutes or unmutes the music through
    // BGAudioSource.
    BGAudioSource = Object().Add<AudioSource>();
    SfxAudioSource.emplace_back(Object().Add<AudioSource>());
    Bind<SoundPort>(*this);
    InitSound();
}

void SoundManager::InitSound()
{
    // Comes before the home song, since PlaySong goes by IsBGSongOff.
    EnableBGM(ReadSwitch(BGMSliderHelper::KEY_SAVE_BGM) == 1);
    IsSfxOff = ReadSwitch(VolumeSliderHelper::KEY_SAVE_VOLUMN) == 0;
    PlaySongHomeScreen();
}

void SoundManager::EnableBGM(bool value)
{
    IsBGSongOff = !value;
    SetVolumBG(value);
    ServiceE().EnableSound(value);
}

void SoundManager::PlaySong(std::string_view song, bool muteAfter)
{
    // The name is copied because the fade outlasts this call, and SongActionPhase.Any() hands over
    // a temporary string.
    if (!IsBGSongOff)
        FadeMusicTo(0).OnComplete([this, song = std::string(song), muteAfter] { StartSong(song, muteAfter); });
}

void SoundManager::StartSong(const std::string& song, bool muteAfter)
{
    if (IsStopBGMusicFromAds)
        IsPlayBGMusicWhilePlayAds = true;
    // Checked again, as the music may have been switched off during the fade-out.
    if (IsBGSongOff)
        return;
    BGAudioSource->Play(song, true);
    // The fade-out left the volume at 0, so the song rises from silence, or stays silent with
    // muteAfter.
    FadeMusicTo(muteAfter ? 0 : defaultVolume);
}

Tween SoundManager::FadeMusicTo(float volume)
{
    return Tweens::Value(*this, BGAudioSource->Volume(), volume, FadeSeconds,
                         [this](float now) { BGAudioSource->SetVolume(now); });
}

Ref<AudioSource> SoundManager::PlaySfx(std::string_view sfx)
{
    if (IsSfxOff || SfxAudioSource.empty())
        return nullptr;
    // Reuses a source that has finished, and adds one only when all are busy, so no effect cuts
    // off another.
    const auto idle = std::ranges::find_if(SfxAudioSource, [](const auto& source) { return !source->IsPlaying(); });
    Ref<AudioSource> source =
        idle != SfxAudioSource.end() ? *idle : SfxAudioSource.emplace_back(Object().Add<AudioSource>());
    source->Play(sfx, false);
    return source;
}

void SoundManager::PauseSoundShowAds()
{
    EnableBGM(false);
    IsStopBGMusicFromAds = true;
}

void SoundManager::UnPauseShowAds()
{
    // The ad's mute was never stored, so the preference still holds the player's choice. It is
    // restored first, or PlaySong would drop the song that is due. If the player has the music
    // off, that song is dropped.
    EnableBGM(Preferences::GetInt(BGMSliderHelper::KEY_SAVE_BGM) == 1);
    IsStopBGMusicFromAds = false;
    if (std::exchange(IsPlayBGMusicWhilePlayAds, false))
        PlaySongActionPhase();
}

void SoundManager::SetVolumBG(bool enable)
{
    BGAudioSource->SetMuted(!enable);
}

void SoundManager::SetVolumeSfx(int volume)
{
    for (const Ref<AudioSource>& source : SfxAudioSource)
        source->SetVolume(float(volume));
}

void SoundManager::StopAllSounds()
{
    for (const Ref<AudioSource>& source : SfxAudioSource)
        source->Stop();
    BGAudioSource->Stop();
}

void SoundManager::PauseAllSounds()
{
    IsPause = true;
    for (const Ref<AudioSource>& source : SfxAudioSource)
        source->SetPaused(true);
    BGAudioSource->SetPaused(true);
}

void SoundManager::ContinueSounds()
{
    IsPause = false;
    if (!IsBGSongOff)
        BGAudioSource->SetPaused(false);
    if (IsSfxOff)
        return;
    for (const Ref<AudioSource>& source : SfxAudioSource)
        source->SetPaused(false);
}

} // namespace quorvel
