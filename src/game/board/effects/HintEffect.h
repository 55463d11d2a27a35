#pragma once

#include "engine/graphics/Particles.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

class BoxComponent;

/// The sparkles around a hinted letter.
class HintEffect : public Component {
public:
    static HintEffect& Build(SceneObject& object);

    /// Joins the tile for as long as its hint animation lasts.
    void PlayOn(BoxComponent& tile);
    void Hide() { Object().SetActive(false); }

private:
    Ref<Particles> ParticleHint;
};

} // namespace quorvel
