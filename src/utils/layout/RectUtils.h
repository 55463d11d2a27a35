/*
 * Offers anchor, pivot, position, inset, size and scale operations on a rectangle as free
 * functions over a Target. Setters return the object they changed, and that result can serve as
 * the Target of the next call, so steps nest with the innermost running first. Anchors and pivots
 * are given as fractions, where 0 is left or bottom and 1 is right or top. Changing one axis keeps
 * the other.
 */
#pragma once

#include "utils/pairs/TwoItemsPair.h"
#include "utils/scene/Target.h"

namespace quorvel::CustomUtils {

// STRETCH means anchors at exactly 0 and 1. Another split, such as 0.2 and 0.8, is CUSTOM,
// although IsStretchingHeight is true for it.
enum class RectVerticalType { TOP, CENTER, BOTTOM, STRETCH, CUSTOM };
// LEFT and RIGHT need both anchors at exactly 0 or exactly 1; CENTER needs both at 0.5.
enum class RectHorizontalType { LEFT, CENTER, RIGHT, STRETCH, CUSTOM };

} // namespace quorvel::CustomUtils

/// An object's rectangle, one value at a time. CanvasRects.h has what needs a canvas.
namespace quorvel::CustomUtils::RectUtils {

// Anchors

SceneObject& SetAnchor(Target rect, float xPercent, float yPercent, bool alsoSetAnchoredPosition = false);
// Puts both X anchors on one fraction, so the width no longer stretches. With the flag set, the
// anchored x also becomes 0.
SceneObject& SetAnchorX(Target rect, float xPercent, bool alsoSetAnchoredPositionX = false);
// The flag has no default, so pass it explicitly: a call with three arguments selects the overload
// above, where a second number would convert to its bool.
SceneObject& SetAnchorX(Target rect, float xMin, float xMax, bool alsoSetAnchoredPositionX);
SceneObject& SetAnchorY(Target rect, float yPercent, bool alsoSetAnchoredPositionY = false);
// Needs its flag spelled out for the same reason as the X version.
SceneObject& SetAnchorY(Target rect, float yMin, float yMax, bool alsoSetAnchoredPositionY);
SceneObject& SetAnchorCenter(Target rect);
SceneObject& SetAnchorLeft(Target rect);
SceneObject& SetAnchorCenterX(Target rect);
SceneObject& SetAnchorRight(Target rect);
SceneObject& SetAnchorTop(Target rect);
SceneObject& SetAnchorCenterY(Target rect);
SceneObject& SetAnchorBottom(Target rect);
SceneObject& SetAnchorHorizontalFullStrech(Target rect);
// left and right are insets, applied once the anchors span the full width.
SceneObject& SetAnchorHorizontalFullStrech(Target rect, float left, float right);
SceneObject& SetAnchorVerticalFullStrech(Target rect);
SceneObject& SetAnchorVerticalFullStrech(Target rect, float top, float bottom);

bool IsAnchorMinXEqualMaxX(Target rect);
bool IsAnchorMinYEqualMaxY(Target rect);
bool IsStretchingWidth(Target rect);
bool IsStretchingHeight(Target rect);
RectVerticalType GetRectVerticalType(Target rect);
RectHorizontalType GetRectHorizontalType(Target rect);
// The vertical kind comes first, unlike the x-then-y order used elsewhere here.
TwoItemsPair<RectVerticalType, RectHorizontalType> GetRectType(Target rect);

// Pivot

SceneObject& SetPivot(Target rect, float pivotX, float pivotY);
SceneObject& SetPivotX(Target rect, float pivotX);
SceneObject& SetPivotY(Target rect, float pivotY);
SceneObject& SetPivotLeft(Target rect);
SceneObject& SetPivotCenterX(Target rect);
SceneObject& SetPivotRight(Target rect);
SceneObject& SetPivotTop(Target rect);
SceneObject& SetPivotCenterY(Target rect);
SceneObject& SetPivotBottom(Target rect);

// Anchored position

SceneObject& SetAnchoredPosition(Target rect, Vec2 position);
SceneObject& SetAnchoredPosition(Target rect, float x, float y);
SceneObject& SetAnchoredPositionX(Target rect, float x);
SceneObject& SetAnchoredPositionY(Target rect, float y);
// Adds to the current position, so repeated calls accumulate: from x 10, an offset of 5 applied
// twice ends at 20.
SceneObject& TranslateAnchoredPosition(Target rect, Vec2 offset);
SceneObject& TranslateAnchoredPosition(Target rect, float x, float y);
SceneObject& TranslateAnchoredPositionX(Target rect, float x);
SceneObject& TranslateAnchoredPositionY(Target rect, float y);

// Insets. Setting one moves that edge alone.

float GetLeft(Target rect);
float GetRight(Target rect);
float GetTop(Target rect);
float GetBottom(Target rect);
SceneObject& SetLeft(Target rect, float left);
SceneObject& SetRight(Target rect, float right);
SceneObject& SetTop(Target rect, float top);
SceneObject& SetBottom(Target rect, float bottom);
// Replaces all four insets in one write, with no earlier value kept.
SceneObject& SetLeftRightTopBottom(Target rect, float left, float right, float top, float bottom);
SceneObject& Zero(Target rect);
/// False for a missing target.
bool IsZero(Target rect);

// Size and scale

SceneObject& SetSizeDelta(Target rect, Vec2 size);
SceneObject& SetSizeDelta(Target rect, float x, float y);
SceneObject& SetSizeDeltaX(Target rect, float x);
SceneObject& SetSizeDeltaY(Target rect, float y);
// The same operation as SetSizeDeltaX: x goes into the size delta as it is, with no allowance for
// the anchor span.
SceneObject& SetWidth(Target rect, float x);
SceneObject& SetHeight(Target rect, float y);
/// The span between the anchors, in the parent's units. 1 for a root canvas.
float anchorSizeWidth(Target rect);
float anchorSizeHeight(Target rect);
/// As laid out. A root canvas reads one unit more.
float RectSizeWidth(Target rect, bool withLocalScaleX = false);
float RectSizeHeight(Target rect, bool withLocalScaleY = false);
/// Keeps a mirroring.
SceneObject& OneScale(Target rect);
/// Folds the scale into the size delta.
SceneObject& ToOneScale(Target rect);
// With the default maxScale an object narrower than its parent is not enlarged: 50 inside 100 has
// room for 2 but gets 1.
SceneObject& FitWidth(Target currentRect, Target parentTarget, float maxScale = 1);
SceneObject& FitHeight(Target currentRect, Target parentTarget, float maxScale = 1);
SceneObject& Fit(Target currentRect, Target parentTarget, float maxScale = 1);

} // namespace quorvel::CustomUtils::RectUtils
