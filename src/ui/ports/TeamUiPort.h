#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// The team-play lessons of the tutorial, which point at a button of team play and end when it is tapped.
enum class TeamTutorialStep { None, Step1, Step2, Step3 };

/// What the tutorial tells team play when one of its lessons ends. Off, there is no team to tell.
struct TeamUiPort {
    virtual ~TeamUiPort() = default;

    /// For the player's team user, so that the lesson is not given again.
    virtual void AddDoneTutorialStep(TeamTutorialStep step) {}
    // Once per installation, for analytics.
    virtual void TryTrackTutorialDynamicStep_introduce_team() {}
    virtual void TryTrackTutorialDynamicStep_introduce_hint_request() {}
    virtual void TryTrackTutorialDynamicStep_introduce_give_help() {}
};

} // namespace quorvel
