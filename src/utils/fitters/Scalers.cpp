/*
 * Fits an object into a target in two ways: RectTransformScaler leaves the work to RectUtils,
 * while RectTransformFittingScaler computes a new size itself.
 */
#include "utils/fitters/Scalers.h"

#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils {

void RectTransformScaler::ScaleToFitWidth()
{
    if (target)
        RectUtils::FitWidth(*this, target, maxScale);
}

void RectTransformScaler::ScaleToFitHeight()
{
    if (target)
        RectUtils::FitHeight(*this, target, maxScale);
}

void RectTransformScaler::ScaleToFit()
{
    if (target)
        RectUtils::Fit(*this, target, maxScale);
}

void RectTransformFittingScaler::Resize(Sides sides, std::optional<bool> setNativeSize)
{
    if (!options.target)
        return;
    // Has to come before Size() is read, because it changes the size that the scale is based on.
    if (setNativeSize.value_or(options.setNativeSize) && options.image)
        options.image->SetNativeSize();

    const Vec2 size = Object().Size();
    const Vec2 room = options.target->Size();
    // An object of 200x100 in a target of 400x150 gets the scales 2 and 1.5; fitting both sides
    // takes 1.5 and gives 300x150. The extra height scales along with the object, the extra width
    // does not.
    const float byWidth = (room.x - options.extraWidth) / size.x;
    const float byHeight = room.y / (size.y + options.extraHeight);
    const float scale = sides == Sides::Width    ? byWidth
                        : sides == Sides::Height ? byHeight
                                                 : std::min(byWidth, byHeight);
    // An object with no size yet has no shape to keep.
    if (std::isfinite(scale))
        Object().SetSizeDelta(size * std::min(scale, options.maxScale.value_or(scale)));
}

} // namespace quorvel::CustomUtils
