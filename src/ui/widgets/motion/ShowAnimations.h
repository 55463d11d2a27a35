#pragma once

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace quorvel {

// Each of these plays from its start whenever its object becomes active.

/// Fades its object's image in over a second.
class FadeInEnable : public Component {
    void OnCreated() override;
    void OnEnabled() override;

    Color colorImage;
};

/// Shrinks its object, which stays active.
class ZoomInDisable : public Component {
public:
    static constexpr float TargetScale = 0.1f;

private:
    void OnEnabled() override;
};

/// Springs up from nearly nothing.
class ZoomOutEnable : public Component {
public:
    static constexpr float StartScale = 0.1f;

    float Scale = 1;
    /// What grows; its own object when unset.
    Ref<SceneObject> TargetTransform;

protected:
    /// Stops the target's tweens and shrinks it.
    SceneObject& Rewind();

private:
    void OnEnabled() override;
};

/// Grows evenly while its object fades in.
class ZoomOutFadeInEnable : public ZoomOutEnable {
    void OnEnabled() override;
};

/// Springs several parts up, each after its own delay.
class ZoomOutEnableSequence : public Component {
public:
    struct AnimScaleUp {
        Ref<SceneObject> part;
        float delay = 0;
    };

    float TimeScale = 0.3f;
    std::vector<AnimScaleUp> anims;

private:
    void OnEnabled() override;
};

} // namespace quorvel
