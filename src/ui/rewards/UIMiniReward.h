#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "utils/animation/RewardFlyItem.h"

namespace quorvel {

/// A reward's icon with its amount under it.
class UIMiniReward : public Component {
public:
    /// The template.
    static UIMiniReward& Build(SceneObject& object);

    UIMiniReward& Init(const CustomUtils::RewardEntry& entry);

    Ref<Image> Icon;
    Ref<TextLabel> Text;
};

} // namespace quorvel
