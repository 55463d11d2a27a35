#pragma once

#include "ui/framework/UIViewBase.h"

namespace quorvel {

namespace kit {
class PillButton;
}

/// The first gift, at level 12: a card with one Collect button, which pays once. It runs as a flow of the popup queue
/// and ends it when the coins have landed.
class UIFirstTimeReward : public UIViewBase {
public:
    static constexpr int Coins = 720;

    void Build() override;

    Ref<kit::PillButton> BtnCollectGift;
    Ref<SceneObject> TransformCoin;

private:
    void OnDisabled() override { Pay(); }
    void HandleCollect();
    /// Pays, marks the gift as given and frees the queue; only the first call does anything.
    void Pay();

    bool isPaid = false;
};

} // namespace quorvel
