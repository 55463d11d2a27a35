#pragma once

#include "engine/graphics/Image.h"

#include <vector>

namespace quorvel {

/// The purchase spinner: a ring of dots that hides itself when the store answers, or after MaxAliveTime. Add it to an
/// empty object.
class LoadingUI : public Component {
public:
    void Show();
    void Hide();

    float MaxAliveTime = 15;

private:
    static constexpr int Dots = 12;
    static constexpr float DelayAnim = 0.1f;

    void OnCreated() override;
    void OnUpdate() override;
    void ShadeDots();

    std::vector<Ref<Image>> Anim;
    float timeCounter = 0;
    float aliveTimeCounter = 0;
    int index = 0;
};

} // namespace quorvel
