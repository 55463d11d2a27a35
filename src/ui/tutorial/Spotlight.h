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
    /// An area of the world that the step speaks of without lifting it.
    void KeepInSight(Rect area) { inSight.push_back(area); }

    /// For anything else that the step changes.
    void OnClear(Action undo);
    /// Undoes everything, last first.
    void Clear();

    /// Where what it lifted and its arrows are, in the world, and the board's lifted tiles: what the step's text
    /// must leave in sight.
    std::vector<Rect> Lit() const;

private:
    std::vector<Action> undoing;
    std::vector<Ref<SceneObject>> lit;
    std::vector<Rect> inSight;
};

} // namespace quorvel
