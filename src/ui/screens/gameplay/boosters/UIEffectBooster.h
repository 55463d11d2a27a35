#pragma once

#include "engine/canvas/Canvas.h"
#include "ui/screens/gameplay/boosters/ItemBooster.h"

#include <vector>

namespace quorvel {

/// Switches the screen between its normal look and that of a booster in use, when only the board takes touches.
class UIEffectBooster : public Component {
public:
    explicit UIEffectBooster(ItemBooster& booster) : booster(booster) {}

    /// Enters the mode, or leaves it.
    void OnUseBoosterClick();

    std::vector<Ref<SceneObject>> ListObjectUseBooster;
    std::vector<Ref<SceneObject>> ListObjectNotUseBooster;
    /// The coin counter's canvas is switched off with them.
    std::vector<Ref<Canvas>> ListGraphicRaycastDisable;
    /// Boosters that look unavailable meanwhile, since a tap on them does nothing.
    std::vector<Ref<ItemBooster>> ListBoosterUnavailable;

private:
    Ref<ItemBooster> booster;
    bool isUseBooster = false;
};

} // namespace quorvel
