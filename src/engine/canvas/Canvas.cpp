/*
 * Works out how large a root canvas is in its own units and how those scale to the world. One side
 * keeps its reference length and the other follows the camera's aspect.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Layout.h"

namespace quorvel {

Vec2 CanvasScaler::ReferenceSize() const
{
    return referenceSize;
}

void CanvasScaler::SetReferenceSize(Vec2 size)
{
    referenceSize = size;
    InvalidateLayout();
}

void CanvasScaler::SetMatching(Match match)
{
    matching = match;
    InvalidateLayout();
}

Vec2 CanvasScaler::CanvasSize() const
{
    const float aspect = Camera::Aspect();
    const bool isNarrower = aspect < referenceSize.x / referenceSize.y;
    // With the design size on a 1:2 screen, Fit keeps the width of 1242 and makes the height 2484.
    if (matching == Match::Width || (matching == Match::Fit && isNarrower))
        return {referenceSize.x, referenceSize.x / aspect};
    return {referenceSize.y * aspect, referenceSize.y};
}

float CanvasScaler::WorldUnitsPerCanvasUnit() const
{
    return 2 * Camera::HalfHeight() / CanvasSize().y;
}

} // namespace quorvel
