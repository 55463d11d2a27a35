#pragma once

#include "engine/scene/SceneObject.h"
#include "game/ports/Port.h"

namespace quorvel {

/// What the end of a chapter asks of the share of its screen.
struct ChapterSharePort {
    virtual ~ChapterSharePort() = default;

    /// While it is off the screen shows no share control.
    virtual bool CanShare() const { return false; }
    /// Shares a picture of the screen; `holder` is where the player is told what was done.
    virtual void ShareScreenshotWithText(SceneObject& holder) {}
};

} // namespace quorvel
