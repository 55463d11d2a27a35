#pragma once

#include "engine/graphics/Particles.h"
#include "engine/motion/Animator.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <optional>

namespace quorvel {

/// The tag on the coin counter that shows while something is on sale.
class SaleTag : public Component {
public:
    /// Adds the tag, hidden, under this component's object.
    void Build();

    /// Shows it until the longest sale that it has heard of ends; hides it for no time left.
    void HandleOnHasSaleInShop(std::int64_t secondsLeft);
    /// Looks through the catalogue. A sale found this way has no countdown.
    void CheckSalePack();

    void PlayAnimSaleTag();
    void StopAnimSaleTag();

private:
    /// Into a level, after which the tag draws attention to itself.
    static constexpr float timePlayAnim = 30;

    void OnCreated() override;
    void OnUpdate() override;

    Ref<SceneObject> SaleObject;
    Ref<Animator> AnimatorSaleTag;
    Ref<Particles> ParticleSystemSaleTag;
    std::optional<float> remainTime;
    std::optional<float> timeCountPlayAnim;
};

} // namespace quorvel
