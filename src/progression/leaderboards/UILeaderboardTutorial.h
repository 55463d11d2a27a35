#pragma once

#include "engine/core/Math.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

/// The dark cover of the leaderboards' first-time lesson, with its arrow. It holds the player to the one button that
/// the lesson lifts above it, and keeps the back key from what lies under it.
class UILeaderboardTutorial : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    /// Shows the arrow at that world position, a little to its right, pointing back at it.
    void SetupArrowPosition(Vec2 position);

    /// Hidden at every opening.
    Ref<SceneObject> TransformArrow;
};

namespace UIWrapper {
/// Opens the lesson's cover and points its arrow at that world position.
void SetupArrowPositionTutorialLeaderboard(Vec2 position);
} // namespace UIWrapper

} // namespace quorvel
