#pragma once

#include "engine/graphics/Particles.h"
#include "utils/pools/SimplePoolManager.h"

#include <optional>

namespace quorvel::CustomUtils {

/// A pooled effect that goes back to its pool by itself, some game seconds after Init.
class AutoDeactiveWithSimplePool : public Component {
public:
    using Pool = SimplePoolManager<AutoDeactiveWithSimplePool>;

    explicit AutoDeactiveWithSimplePool(float deactiveAfterSeconds, Ref<Particles> particles = {});

    AutoDeactiveWithSimplePool& Init(Pool& manager);
    void ForceDeactive();
    void StopEmitingParticle();

protected:
    void OnUpdate() override;

private:
    float lifetime;
    Ref<Particles> particles;
    Ref<Pool> pool;
    std::optional<float> secondsLeft;
};

} // namespace quorvel::CustomUtils
