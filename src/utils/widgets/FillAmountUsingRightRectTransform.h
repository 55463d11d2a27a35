#pragma once

#include "engine/scene/SceneObject.h"
#include "utils/math/MilestonePercent.h"

#include <optional>

namespace quorvel::CustomUtils {

/// A progress bar that moves the right edge of a rectangle: its own, unless another is given.
class FillAmountUsingRightRectTransform : public Component {
public:
    /// The right insets of the empty and of the full bar.
    FillAmountUsingRightRectTransform(float minRight, float maxRight, Ref<SceneObject> bar = {});

    /// When set, the amount goes through it.
    std::optional<CustomUtils::MilestonePercentEvaluator> MilestonePercentEvaluator;

    /// As it was set, not clamped.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

private:
    float minRight;
    float maxRight;
    Ref<SceneObject> bar;
    float fillAmount = 0;
};

} // namespace quorvel::CustomUtils
