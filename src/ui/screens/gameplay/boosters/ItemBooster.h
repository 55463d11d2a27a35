#pragma once

#include "engine/scene/Component.h"
#include "game/board/BoardReveal.h"
#include "ui/kit/Buttons.h"

#include <array>

namespace quorvel {

/// A booster's button, with the number of free ones or else its price.
class ItemBooster : public Component {
public:
    static constexpr float Size = 150;

    /// The button, on an object with a canvas of its own.
    static kit::Piece Piece(BoosterType type, kit::Out<ItemBooster> into);

    explicit ItemBooster(BoosterType type) : CurrentBoosterType(type) {}

    const BoosterType CurrentBoosterType;

    void UpdateBoosterInfo();
    void UpdateNumberBooster(int numberFree);
    /// While the booster is in use, the button is pale and shows neither badge.
    void SetInUse(bool inUse);
    /// While another booster is at work, the button is pale too, and takes no tap.
    void SetAvailable(bool isAvailable);
    void Shake() const;

private:
    void Build();
    void OnCreated() override;
    void SetupCostBooster();
    void HandleBoosterClick() const;
    int FreeCount() const;

    Ref<kit::RoundButton> BoosterButton;
    Ref<SceneObject> ObjFreeBooster;
    Ref<SceneObject> ObjCostBooster;
    Ref<SceneObject> IconFree;
    Ref<SceneObject> IconCost;
    Ref<kit::TagView> TxtNumberFreeBooster;
    Ref<TextLabel> TxtCost;
    /// The bees' normal look, and that of a free period.
    std::array<Ref<SceneObject>, 2> ObjectGroup;
    bool isInUse = false;
    bool available = true;
};

} // namespace quorvel
