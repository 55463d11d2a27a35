#pragma once

#include "engine/scene/Component.h"

namespace quorvel {

/// Writes the game's version and build number into its object's label.
class VersionDisplay : public Component {
    void OnCreated() override;
};

} // namespace quorvel
