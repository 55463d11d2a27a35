/*
 * Measures rects in world units and as fractions of their parent, and re-anchors them by those
 * fractions. Extent gives the world rectangle and WithinParent maps it into the parent's; the edge
 * getters and anchor setters build on these two. Extent goes through RectTransform, which throws
 * for a target that is null or lies on no canvas. Screen edges come from the camera's view,
 * whichever canvas is passed.
 */
#include "utils/layout/CanvasRects.h"

#include "engine/canvas/Camera.h"

#include <stdexcept>

namespace quorvel::CustomUtils::RectUtils {
namespace {

Vec2 Abs(Vec2 vector)
{
    return {std::abs(vector.x), std::abs(vector.y)};
}

Vec2 SizeDelta(const Canvas& canvas)
{
    const SceneObject& object = canvas.Object();
    return object.Roles().Scaler ? object.Size() : object.SizeDelta();
}

Rect Extent(Target target)
{
    const SceneObject& rect = RectTransform(target);
    // A mirrored rect has a negative scale. Abs keeps the width and height positive, so that min
    // stays below max.
    return Rect::Around(rect.Position(), Abs(rect.Size() * rect.WorldScale()));
}

Rect WithinParent(Target rect)
{
    const Rect outer = Extent(rect->Parent());
    // Takes (0, 0) to the parent's min corner and (1, 1) to its max, so the inverse turns world
    // points into fractions. With a parent from 100 to 300, a world x of 150 gives (150 - 100) /
    // 200 = 0.25. The parent's width and height must not be zero.
    const Affine fractionToWorld{{outer.Width(), 0}, {0, outer.Height()}, outer.min};
    return fractionToWorld.Inverse().Apply(Extent(rect));
}

} // namespace

SceneObject& RectTransform(Target target)
{
    // The checks run from the narrowest case to the widest, so that the message tells what kind of
    // target was missing. The name is read only in the last one, once the target is known to be
    // live.
    if (!target && target.IsComponent())
        throw std::runtime_error("Component to get RectTransform() is null");
    if (target.IsNull())
        throw std::runtime_error("SceneObject to get RectTransform() is null");
    if (!target)
        throw std::runtime_error("Calling transform.RectTransform() but transform is null! ");
    if (!IsRectTransform(target))
        throw std::runtime_error("Cannot cast transform to RectTransform(), sceneObject: " + target->Name());
    return *target;
}

Ref<SceneObject> TryRectTransform(Target target)
{
    return IsRectTransform(target) ? &*target : nullptr;
}

bool IsRectTransform(Target target)
{
    // The target is tested first, so a null one gives false and is never searched.
    return target && target->GetInParents<Canvas>();
}

bool CanRectTransform(Target target)
{
    return IsRectTransform(target);
}

Canvas& GetCanvas(Target rect)
{
    return *rect->GetInParents<Canvas>();
}

float SizeDeltaX(const Canvas& canvas)
{
    return SizeDelta(canvas).x;
}

float SizeDeltaY(const Canvas& canvas)
{
    return SizeDelta(canvas).y;
}

float LossyScaleX(const Canvas& canvas)
{
    return canvas.Object().WorldScale().x;
}

float LossyScaleY(const Canvas& canvas)
{
    return canvas.Object().WorldScale().y;
}

float LeftScreenAsWorldPosition(const Canvas&)
{
    return Camera::View().min.x;
}

float RightScreenAsWorldPosition(const Canvas&)
{
    return Camera::View().max.x;
}

float TopScreenAsWorldPosition(const Canvas&)
{
    return Camera::View().max.y;
}

float BotScreenAsWorldPosition(const Canvas&)
{
    return Camera::View().min.y;
}

float CanvasWorldWidth(const Canvas&)
{
    return Camera::View().Width();
}

float CanvasWorldHeight(const Canvas&)
{
    return Camera::View().Height();
}

float WidthSizeToWorldFactor(const Canvas& canvas)
{
    // A view 20 units wide over a canvas 1000 wide gives 0.02. The canvas width must not be zero.
    return CanvasWorldWidth(canvas) / SizeDeltaX(canvas);
}

float HeightSizeToWorldFactor(const Canvas& canvas)
{
    return CanvasWorldHeight(canvas) / SizeDeltaY(canvas);
}

float RectLossyScaleX(Target rect)
{
    // Dividing out the canvas's scale leaves what the objects below it add: 0.04 over 0.02 gives
    // 2.
    return rect->WorldScale().x / LossyScaleX(GetCanvas(rect));
}

float RectLossyScaleY(Target rect)
{
    return rect->WorldScale().y / LossyScaleY(GetCanvas(rect));
}

float RectWorldWidth(Target rect)
{
    return Extent(rect).Width();
}

float RectWorldHeight(Target rect)
{
    return Extent(rect).Height();
}

float LeftWorldPosition(Target rect)
{
    return Extent(rect).min.x;
}

float RightWorldPosition(Target rect)
{
    return Extent(rect).max.x;
}

float TopWorldPosition(Target rect)
{
    return Extent(rect).max.y;
}

float BottomWorldPosition(Target rect)
{
    return Extent(rect).min.y;
}

float GetAnchorLeftToCurrentRealSizePosition(Target rect)
{
    // 0 is the parent's left edge and 1 its right. A rect that sticks out on the left gives a
    // negative value.
    return WithinParent(rect).min.x;
}

float GetAnchorRightToCurrentRealSizePosition(Target rect)
{
    return WithinParent(rect).max.x;
}

float GetAnchorTopToCurrentRealSizePosition(Target rect)
{
    return WithinParent(rect).max.y;
}

float GetAnchorBottomToCurrentRealSizePosition(Target rect)
{
    return WithinParent(rect).min.y;
}

SceneObject& SetAnchorToCurrentSize(Target rect)
{
    // Measured before the anchors change, because moving them changes the area that the rect
    // covers.
    const Rect covered = WithinParent(rect);
    // The measured area already includes the old scale, so leaving that scale on would apply it
    // twice.
    return Zero(OneScale(rect->SetAnchors(covered.min, covered.max)));
}

SceneObject& SetAnchorToMiddle(Target rect)
{
    const Vec2 center = WithinParent(rect).Center();
    // Folds the scale into the size, because OneScale resets it below: 100 wide at scale 2 becomes
    // 200 wide at scale 1. The anchors then meet in one point, where the size delta is the whole
    // size.
    const Vec2 size = Abs(rect->Size() * rect->LocalScale());
    return OneScale(SetAnchor(rect, center.x, center.y, true)).SetSizeDelta(size);
}

SceneObject& SetFullParentCanvas(Target rect)
{
    return rect->SetLocalScale(1).Fill();
}

bool CanDebugSafeArea(Target rect)
{
    const Ref<SceneObject> parent = rect->Parent();
    // Also turns away a rect that has no parent, before the parent is used below.
    if (!IsRectTransform(parent))
        return false;
    const bool isStretched = parent->AnchorMin() == Anchor::BottomLeft && parent->AnchorMax() == Anchor::TopRight;
    // A stretched parent counts only if it has no offsets from its corners. A parent with a canvas
    // of its own passes whatever its anchors are.
    return (isStretched && IsZero(parent)) || parent->Get<Canvas>();
}

} // namespace quorvel::CustomUtils::RectUtils
