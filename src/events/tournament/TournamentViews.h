#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace quorvel::UIWrapper {

/// The leaderboard: with the countdown to the end, with fresh rows (at most once in ten seconds); `callback` runs
/// once the rows are shown.
void OpenTournamentMainScreen(bool hasCountdown, bool needRequestData, Action callback);
/// The tutorial: with the countdown to the start; as the automatic flow, which its closing ends.
void OpenPopupTournamentTutorial(bool hasCountdown, bool autoStart);
/// Opens the tutorial and points its arrow at that world position.
void SetupArrowPositionTutorialTournament(Vec2 position);

} // namespace quorvel::UIWrapper
