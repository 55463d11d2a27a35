#pragma once

#include "engine/scene/SceneObject.h"
#include "utils/animation/RewardFlyItem.h"

#include <optional>
#include <vector>

namespace quorvel {

/// A bubble that tells what is in a gift, and hides itself after three seconds. It is as wide as its rewards.
class UIBubbleMiniReward : public Component {
public:
    /// The template. The bubble starts hidden, and its pivot is the tip of its tail.
    static UIBubbleMiniReward& Build(SceneObject& object);

    void InitItems(const std::vector<CustomUtils::RewardEntry>& multiItems);
    void SetBubble(bool active);
    void SetBubbleAuto() { SetBubble(!Object().IsActiveSelf()); }
    /// Of the box that holds the rewards, as they are now.
    float BoxWidth() const;
    /// Moves the box that far to the right of its tail, which stays where the bubble stands; no farther than keeps
    /// the tail under the box.
    void ShiftBox(float x);

    /// Of each reward.
    std::optional<float> ItemScale;

private:
    void OnUpdate() override;

    static constexpr Vec2 TailSize{60, 40};
    static constexpr float BoxCorner = 36;

    Ref<SceneObject> _box;
    Ref<SceneObject> _tail;
    Ref<SceneObject> _miniIconsParent;
    std::optional<float> _activeCount;
};

} // namespace quorvel
