#pragma once

#include "game/ports/TutorialPort.h"
#include "ui/tutorial/Spotlight.h"

#include <functional>
#include <string>

namespace quorvel {

/// The description of one tutorial step, for TutorialManager::Teach.
struct Lesson {
    /// In the panel's units, from its middle.
    struct Box {
        float y;
        Vec2 size;
        std::string text;
        /// Without the button, the step is ended by what it asks for.
        bool hasGotIt = true;
    };

    TutorialStep step;
    /// The preference that marks it as done.
    const char* doneKey;
    Box box;

    /// Seconds from its start to its showing, in which nothing can be touched.
    float wait = 1;
    /// It counts as the current step during the wait already.
    bool isCurrentAtOnce = false;
    bool leavesWheelLive = false;
    bool stopsAdsBreakTimer = false;
    /// It runs as a flow of the popup queue, which it must end.
    bool endsFlow = true;

    /// Asked at the end of the wait: a step whose moment has passed (its screen was left) is dropped, not done, and
    /// shows the next time it is asked for.
    std::function<bool()> isStillDue;

    Action onStart;
    /// Runs with the panel open. What it does through the spotlight is undone at the end.
    std::function<void(Spotlight&)> onShow;
    /// Runs with the screen restored.
    Action onEnd;
};

} // namespace quorvel
