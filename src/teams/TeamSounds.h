#pragma once

#include "game/ports/SoundPort.h"

// The sounds of team play, rendered from assets/sound/teams.notes; each is silent while sound effects are off.
namespace quorvel::team_sounds {

using Clip = void (SoundPort::*)();

inline constexpr Clip MessageSent = &SoundPort::PlaySfxTeamMessageSent;
inline constexpr Clip MessageArrived = &SoundPort::PlaySfxTeamMessageArrived;
inline constexpr Clip HintRequest = &SoundPort::PlaySfxTeamHintRequest;
inline constexpr Clip Help = &SoundPort::PlaySfxTeamHelp;
inline constexpr Clip HintCollect = &SoundPort::PlaySfxTeamHintCollect;
inline constexpr Clip Join = &SoundPort::PlaySfxTeamJoin;
inline constexpr Clip RequestSent = &SoundPort::PlaySfxTeamRequestSent;
inline constexpr Clip Removed = &SoundPort::PlaySfxTeamRemoved;

inline void Play(Clip clip)
{
    (Sound().*clip)();
}

} // namespace quorvel::team_sounds
