#pragma once

#include "engine/scene/SceneObject.h"

#include <vector>

namespace quorvel {

class BoxGenerator;
class Particles;
class ResultDisplay;
class SwipeInput;
class TextDisplayUI;

/// Everything of a level that stands in the world.
struct PlayField {
    Ref<ResultDisplay> Board;
    Ref<BoxGenerator> Wheel;
    /// At the wheel's centre, and resting at scale 1: scaling it brings the wheel in and out.
    Ref<SceneObject> BoxParent;
    Ref<SwipeInput> Input;
    Ref<TextDisplayUI> GuessText;

    /// Hidden. Its parent stands where it is launched from.
    Ref<SceneObject> Rocket;
    Ref<Particles> ParticleFirework;
    Ref<SceneObject> TransformFireworkExplore;
    Ref<SceneObject> BeesParent;

    /// What has to follow the screen's shape and the banner.
    std::vector<Ref<SceneObject>> Movable;
};

/// The template of the board, the wheel, the guess text and the boosters' effects. `root` must rest at the origin.
PlayField BuildPlayField(SceneObject& root);

} // namespace quorvel
