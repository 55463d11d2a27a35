#pragma once

#include "engine/graphics/Image.h"

namespace quorvel {

/// A shine that sweeps over its object now and then, first a second after it starts.
class HighlightButtonHelper : public Component {
public:
    float GoThroughSceneTime = 0.7f;
    float DelayMin = 2;
    float DelayMax = 4;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Rest();
    /// From 0 at the left to 1 at the right; -1 hides it.
    void SetHighlightBegin(float progress);

    Ref<Image> shine;
    float nextFX = 0;
    float timeCounter = 0;
    bool isFX = false;
};

} // namespace quorvel
