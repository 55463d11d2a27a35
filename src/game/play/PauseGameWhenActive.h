#pragma once

#include "engine/scene/Component.h"

namespace quorvel {

/// Keeps the level paused for as long as its object shows.
class PauseGameWhenActive : public Component {
private:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace quorvel
