/*
 * Reads and writes the position, insets, size and scale of a rectangle. Setters for a single value
 * read the current group, replace one member and write the whole group back. Size queries and the
 * fitting functions share the helpers at the top, which give an object with a Scaler role its own
 * treatment. Apart from IsZero, no function here tests its target before using it.
 */
#include "utils/layout/RectUtils.h"

namespace quorvel::CustomUtils::RectUtils {
namespace {

// The member pointer chooses the edge, so one read, change and write serves all four setters and
// leaves the other three insets as they were.
SceneObject& SetInset(SceneObject& rect, float Insets::*edge, float inset)
{
    Insets insets = rect.Offsets();
    insets.*edge = inset;
    return rect.SetOffsets(insets);
}

Vec2 AnchorSize(const SceneObject& rect)
{
    // Tested before the parent, so a scaler reports 1 by 1 whatever its anchors are.
    if (rect.Roles().Scaler)
        return {1, 1};
    const Ref<SceneObject> parent = rect.Parent();
    return (parent ? parent->Size() : Vec2{1, 1}) * (rect.AnchorMax() - rect.AnchorMin());
}

// For a scaler, 1080 by 1920 reads as 1081 by 1921; other objects get nothing added.
Vec2 RectSize(const SceneObject& rect)
{
    return rect.Size() + (rect.Roles().Scaler ? Vec2{1, 1} : Vec2{});
}

/// How many times `current` goes into `parent` on each axis.
Vec2 Room(const SceneObject& current, const SceneObject& parent)
{
    return {RectSize(parent).x / RectSize(current).x, RectSize(parent).y / RectSize(current).y};
}

} // namespace

SceneObject& SetAnchoredPosition(Target rect, Vec2 position)
{
    return rect->SetAnchoredPosition(position);
}

SceneObject& SetAnchoredPosition(Target rect, float x, float y)
{
    return rect->SetAnchoredPosition({x, y});
}

SceneObject& SetAnchoredPositionX(Target rect, float x)
{
    return SetAnchoredPosition(rect, x, rect->AnchoredPosition().y);
}

SceneObject& SetAnchoredPositionY(Target rect, float y)
{
    return SetAnchoredPosition(rect, rect->AnchoredPosition().x, y);
}

SceneObject& TranslateAnchoredPosition(Target rect, Vec2 offset)
{
    return rect->SetAnchoredPosition(rect->AnchoredPosition() + offset);
}

SceneObject& TranslateAnchoredPosition(Target rect, float x, float y)
{
    return TranslateAnchoredPosition(rect, {x, y});
}

SceneObject& TranslateAnchoredPositionX(Target rect, float x)
{
    return TranslateAnchoredPosition(rect, x, 0);
}

SceneObject& TranslateAnchoredPositionY(Target rect, float y)
{
    return TranslateAnchoredPosition(rect, 0, y);
}

float GetLeft(Target rect)
{
    return rect->Offsets().left;
}

float GetRight(Target rect)
{
    return rect->Offsets().right;
}

float GetTop(Target rect)
{
    return rect->Offsets().top;
}

float GetBottom(Target rect)
{
    return rect->Offsets().bottom;
}

SceneObject& SetLeft(Target rect, float left)
{
    return SetInset(*rect, &Insets::left, left);
}

SceneObject& SetRight(Target rect, float right)
{
    return SetInset(*rect, &Insets::right, right);
}

SceneObject& SetTop(Target rect, float top)
{
    return SetInset(*rect, &Insets::top, top);
}

SceneObject& SetBottom(Target rect, float bottom)
{
    return SetInset(*rect, &Insets::bottom, bottom);
}

SceneObject& SetLeftRightTopBottom(Target rect, float left, float right, float top, float bottom)
{
    // Insets is filled in the order left, bottom, right, top, which differs from the parameter
    // order.
    return rect->SetOffsets({left, bottom, right, top});
}

SceneObject& Zero(Target rect)
{
    return rect->SetOffsets({});
}

bool IsZero(Target rect)
{
    if (!rect)
        return false;
    // Compares a squared length, so each pair must lie within about 0.00001 of zero. Two insets of
    // 0.000005 sum to 5e-11 and pass; a single 0.00002 gives 4e-10 and fails.
    const auto isTiny = [](float x, float y) { return x * x + y * y < 9.9999994e-11f; };
    const Insets insets = rect->Offsets();
    return isTiny(insets.left, insets.bottom) && isTiny(insets.right, insets.top);
}

SceneObject& SetSizeDelta(Target rect, Vec2 size)
{
    return rect->SetSizeDelta(size);
}

SceneObject& SetSizeDelta(Target rect, float x, float y)
{
    return rect->SetSizeDelta({x, y});
}

SceneObject& SetSizeDeltaX(Target rect, float x)
{
    return SetSizeDelta(rect, x, rect->SizeDelta().y);
}

SceneObject& SetSizeDeltaY(Target rect, float y)
{
    return SetSizeDelta(rect, rect->SizeDelta().x, y);
}

SceneObject& SetWidth(Target rect, float x)
{
    return SetSizeDeltaX(rect, x);
}

SceneObject& SetHeight(Target rect, float y)
{
    return SetSizeDeltaY(rect, y);
}

float anchorSizeWidth(Target rect)
{
    return AnchorSize(*rect).x;
}

float anchorSizeHeight(Target rect)
{
    return AnchorSize(*rect).y;
}

float RectSizeWidth(Target rect, bool withLocalScaleX)
{
    return RectSize(*rect).x * (withLocalScaleX ? rect->LocalScale().x : 1);
}

float RectSizeHeight(Target rect, bool withLocalScaleY)
{
    return RectSize(*rect).y * (withLocalScaleY ? rect->LocalScale().y : 1);
}

SceneObject& OneScale(Target rect)
{
    const Vec2 scale = rect->LocalScale();
    // A scale of (-0.5, 2) becomes (-1, 1). Zero counts as positive and becomes 1.
    return rect->SetLocalScale({scale.x >= 0 ? 1.f : -1.f, scale.y >= 0 ? 1.f : -1.f});
}

SceneObject& ToOneScale(Target rect)
{
    // The size is multiplied by the old scale before that scale is reset; the other order would
    // lose the factor. A width of 200 at scale 0.5 becomes a size delta of 100 at scale 1.
    return rect->SetSizeDelta(RectSize(*rect) * rect->LocalScale()).SetLocalScale(1);
}

SceneObject& FitWidth(Target currentRect, Target parentTarget, float maxScale)
{
    // Only the width decides, but the one scale value covers the whole object. maxScale stands
    // first in std::min, so a NaN from dividing zero by zero yields maxScale.
    return currentRect->SetLocalScale(std::min(maxScale, Room(*currentRect, *parentTarget).x));
}

SceneObject& FitHeight(Target currentRect, Target parentTarget, float maxScale)
{
    return currentRect->SetLocalScale(std::min(maxScale, Room(*currentRect, *parentTarget).y));
}

SceneObject& Fit(Target currentRect, Target parentTarget, float maxScale)
{
    const Vec2 room = Room(*currentRect, *parentTarget);
    // The tighter axis wins: 200 by 100 inside 100 by 100 has room 0.5 and 1, so the scale is at
    // most 0.5.
    return currentRect->SetLocalScale(std::min({maxScale, room.x, room.y}));
}

} // namespace quorvel::CustomUtils::RectUtils
