/*
 * Moves and classifies the anchors and pivot of a rectangle, one axis at a time. The named presets
 * pass a fixed fraction to the per-axis setters, which read the other axis back from the object
 * and write both together. Setters return the object, so calls nest: in SetAnchor the result of
 * the X step is the target of the Y step. The queries read the anchors back and compare them
 * exactly, without a tolerance.
 */
#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils::RectUtils {
namespace {

// Shared by both axes; the caller supplies the names for an anchor pair resting at 0 or at 1. For
// example 0 and 1 give STRETCH, 0.5 twice gives CENTER, 0.25 twice gives CUSTOM, and so does a
// reversed pair of 1 and 0.
template <class Kind>
Kind KindOf(float min, float max, Kind atZero, Kind atOne)
{
    if (min != max)
        return min == 0 && max == 1 ? Kind::STRETCH : Kind::CUSTOM;
    // From here on min equals max, so testing min alone is enough.
    if (min == 0.5f)
        return Kind::CENTER;
    return min == 0 ? atZero : min == 1 ? atOne : Kind::CUSTOM;
}

} // namespace

SceneObject& SetAnchor(Target rect, float xPercent, float yPercent, bool alsoSetAnchoredPosition)
{
    return SetAnchorY(SetAnchorX(rect, xPercent, alsoSetAnchoredPosition), yPercent, alsoSetAnchoredPosition);
}

SceneObject& SetAnchorX(Target rect, float xPercent, bool alsoSetAnchoredPositionX)
{
    return SetAnchorX(rect, xPercent, xPercent, alsoSetAnchoredPositionX);
}

SceneObject& SetAnchorX(Target rect, float xMin, float xMax, bool alsoSetAnchoredPositionX)
{
    // The Y fractions are read back and written unchanged, because SetAnchors takes whole corners.
    rect->SetAnchors({xMin, rect->AnchorMin().y}, {xMax, rect->AnchorMax().y});
    // The position is reset only after the anchors have moved, and its y is kept.
    return alsoSetAnchoredPositionX ? SetAnchoredPositionX(rect, 0) : *rect;
}

SceneObject& SetAnchorY(Target rect, float yPercent, bool alsoSetAnchoredPositionY)
{
    return SetAnchorY(rect, yPercent, yPercent, alsoSetAnchoredPositionY);
}

SceneObject& SetAnchorY(Target rect, float yMin, float yMax, bool alsoSetAnchoredPositionY)
{
    rect->SetAnchors({rect->AnchorMin().x, yMin}, {rect->AnchorMax().x, yMax});
    return alsoSetAnchoredPositionY ? SetAnchoredPositionY(rect, 0) : *rect;
}

SceneObject& SetAnchorCenter(Target rect)
{
    return SetAnchor(rect, 0.5f, 0.5f);
}

SceneObject& SetAnchorLeft(Target rect)
{
    return SetAnchorX(rect, 0);
}

SceneObject& SetAnchorCenterX(Target rect)
{
    return SetAnchorX(rect, 0.5f);
}

SceneObject& SetAnchorRight(Target rect)
{
    return SetAnchorX(rect, 1);
}

SceneObject& SetAnchorTop(Target rect)
{
    return SetAnchorY(rect, 1);
}

SceneObject& SetAnchorCenterY(Target rect)
{
    return SetAnchorY(rect, 0.5f);
}

SceneObject& SetAnchorBottom(Target rect)
{
    return SetAnchorY(rect, 0);
}

SceneObject& SetAnchorHorizontalFullStrech(Target rect)
{
    return SetAnchorX(rect, 0, 1, false);
}

// The innermost call runs first: anchors, then the left inset, then the right one.
SceneObject& SetAnchorHorizontalFullStrech(Target rect, float left, float right)
{
    return SetRight(SetLeft(SetAnchorHorizontalFullStrech(rect), left), right);
}

SceneObject& SetAnchorVerticalFullStrech(Target rect)
{
    return SetAnchorY(rect, 0, 1, false);
}

// Same order as the horizontal version: anchors, then top, then bottom.
SceneObject& SetAnchorVerticalFullStrech(Target rect, float top, float bottom)
{
    return SetBottom(SetTop(SetAnchorVerticalFullStrech(rect), top), bottom);
}

bool IsAnchorMinXEqualMaxX(Target rect)
{
    return rect->AnchorMin().x == rect->AnchorMax().x;
}

bool IsAnchorMinYEqualMaxY(Target rect)
{
    return rect->AnchorMin().y == rect->AnchorMax().y;
}

bool IsStretchingWidth(Target rect)
{
    return !IsAnchorMinXEqualMaxX(rect);
}

bool IsStretchingHeight(Target rect)
{
    return !IsAnchorMinYEqualMaxY(rect);
}

RectVerticalType GetRectVerticalType(Target rect)
{
    // An anchor y of 0 is the bottom and 1 the top, so y grows upwards.
    return KindOf(rect->AnchorMin().y, rect->AnchorMax().y, RectVerticalType::BOTTOM, RectVerticalType::TOP);
}

RectHorizontalType GetRectHorizontalType(Target rect)
{
    return KindOf(rect->AnchorMin().x, rect->AnchorMax().x, RectHorizontalType::LEFT, RectHorizontalType::RIGHT);
}

TwoItemsPair<RectVerticalType, RectHorizontalType> GetRectType(Target rect)
{
    return {GetRectVerticalType(rect), GetRectHorizontalType(rect)};
}

SceneObject& SetPivot(Target rect, float pivotX, float pivotY)
{
    return rect->SetPivot({pivotX, pivotY});
}

SceneObject& SetPivotX(Target rect, float pivotX)
{
    // Goes through SetPivot with the current y, so the vertical pivot survives.
    return SetPivot(rect, pivotX, rect->Pivot().y);
}

SceneObject& SetPivotY(Target rect, float pivotY)
{
    return SetPivot(rect, rect->Pivot().x, pivotY);
}

SceneObject& SetPivotLeft(Target rect)
{
    return SetPivotX(rect, 0);
}

SceneObject& SetPivotCenterX(Target rect)
{
    return SetPivotX(rect, 0.5f);
}

SceneObject& SetPivotRight(Target rect)
{
    return SetPivotX(rect, 1);
}

SceneObject& SetPivotTop(Target rect)
{
    return SetPivotY(rect, 1);
}

SceneObject& SetPivotCenterY(Target rect)
{
    return SetPivotY(rect, 0.5f);
}

SceneObject& SetPivotBottom(Target rect)
{
    return SetPivotY(rect, 0);
}

} // namespace quorvel::CustomUtils::RectUtils
