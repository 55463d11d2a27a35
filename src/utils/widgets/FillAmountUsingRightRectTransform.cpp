/*
 * Shows an amount from 0 to 1 by setting the right inset of a bar.
 */
#include "utils/widgets/FillAmountUsingRightRectTransform.h"

#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils {

FillAmountUsingRightRectTransform::FillAmountUsingRightRectTransform(float minRight, float maxRight,
                                                                     Ref<SceneObject> bar)
    : minRight(minRight), maxRight(maxRight), bar(std::move(bar))
{}

void FillAmountUsingRightRectTransform::SetFillAmount(float amount)
{
    fillAmount = amount;
    // Only the shown value is evaluated and clamped, while `fillAmount` keeps the input. With
    // insets 200 and 0, a shown 0.25 gives 150, and 1.5 gives 0.
    const float shown = MilestonePercentEvaluator ? MilestonePercentEvaluator->Evaluate(amount) : amount;
    RectUtils::SetRight(bar ? *bar : Object(), Lerp(minRight, maxRight, Clamp01(shown)));
}

} // namespace quorvel::CustomUtils
