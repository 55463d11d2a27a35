#pragma once

#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace quorvel {

/// What a tutorial step lifts over the veil and points at. It remembers how to undo each.
class Spotlight {
public:
    enum class Touch { Off, Unchanged };

    /// The object gets a canvas if it has none.
    void Lift(SceneObject& object, Touch touch = Touch::Off);
    /// The letters, the swipe line and the guess text.
    void LiftWheel();
    void LiftWord(const std::string& word);
    /// Shows one of the panel's arrows with its tip at a point of the world.
    void Point(SceneObject& arrow, Vec2 target);

    /// For anything else that the step changes.
    void OnClear(Action undo);
    /// Undoes everything, last first.
    void Clear();

private:
    std::vector<Action> undoing;
};

} // namespace quorvel
