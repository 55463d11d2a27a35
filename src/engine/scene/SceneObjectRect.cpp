/*
 * Keeps the inputs of the rectangle and works out its size and origin from them on demand. Most
 * setters just invalidate the layout; the next reading goes through LaidOut, which computes the
 * frame and keeps it for that layout revision. This may climb to the parent, whose rectangle has
 * to be known first. The anchored position is added outside the frame, so its setter notes a move
 * instead.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {
namespace {

void SetAndInvalidate(Vec2& field, Vec2 value)
{
    if (std::exchange(field, value) != value)
        InvalidateLayout();
}

} // namespace

Vec2 SceneObject::AnchorMin() const
{
    return anchorMin;
}

Vec2 SceneObject::AnchorMax() const
{
    return anchorMax;
}

SceneObject& SceneObject::SetAnchors(Vec2 min, Vec2 max)
{
    SetAndInvalidate(anchorMin, min);
    SetAndInvalidate(anchorMax, max);
    return *this;
}

Vec2 SceneObject::Pivot() const
{
    return pivot;
}

SceneObject& SceneObject::SetPivot(Vec2 newPivot)
{
    SetAndInvalidate(pivot, newPivot);
    return *this;
}

Vec2 SceneObject::AnchoredPosition() const
{
    return anchoredPosition;
}

SceneObject& SceneObject::SetAnchoredPosition(Vec2 position)
{
    if (std::exchange(anchoredPosition, position) != position)
        NoteMoved();
    return *this;
}

Vec2 SceneObject::SizeDelta() const
{
    return sizeDelta;
}

SceneObject& SceneObject::SetSizeDelta(Vec2 size)
{
    SetAndInvalidate(sizeDelta, size);
    return *this;
}

Insets SceneObject::Offsets() const
{
    // Size 100, pivot 0.5 and anchored position 10 put the edges at -40 and 60, so the offsets are
    // -40 and -60: negative means outside the anchor.
    const Vec2 low = anchoredPosition - sizeDelta * pivot;
    const Vec2 high = low + sizeDelta;
    return {low.x, low.y, -high.x, -high.y};
}

SceneObject& SceneObject::SetOffsets(Insets offsets)
{
    // A margin of 10 turns the empty rectangle into one from 10 to -10. Its size of -20 is the
    // size delta, which makes the object 20 smaller than the span between its anchors.
    const Rect fromAnchors = Rect{}.Inset(offsets);
    return SetSizeDelta(fromAnchors.Size()).SetAnchoredPosition(fromAnchors.At(pivot));
}

SceneObject& SceneObject::Place(Vec2 anchor, Vec2 offset)
{
    return SetAnchors(anchor, anchor).SetPivot(Anchor::Center).SetAnchoredPosition(offset);
}

SceneObject& SceneObject::Fill(Insets margin)
{
    return SetAnchors(Anchor::BottomLeft, Anchor::TopRight).SetOffsets(margin);
}

Vec2 SceneObject::Size() const
{
    return LaidOut().size;
}

Rect SceneObject::LocalRect() const
{
    const Vec2 size = Size();
    return {-size * pivot, size - size * pivot};
}

Rect SceneObject::WorldRect() const
{
    return LocalToWorld().Apply(LocalRect());
}

Vec2 SceneObject::OwnSize() const
{
    return {anchorMin.x == anchorMax.x ? sizeDelta.x : 0, anchorMin.y == anchorMax.y ? sizeDelta.y : 0};
}

float SceneObject::WantedWidth() const
{
    if (const float own = OwnSize().x; own != 0 || !roles.Sizer)
        return own;
    if (preferredWidth.revision != LayoutRevision())
        preferredWidth = {LayoutRevision(), roles.Sizer->PreferredWidth()};
    return preferredWidth.value;
}

float SceneObject::WantedHeight(float width) const
{
    if (const float own = OwnSize().y; own != 0 || !roles.Sizer)
        return own;
    if (preferredHeight.revision != LayoutRevision() || preferredHeight.value.x != width)
        preferredHeight = {LayoutRevision(), {width, roles.Sizer->PreferredHeight(width)}};
    return preferredHeight.value.y;
}

const SceneObject::Frame& SceneObject::LaidOut() const
{
    if (frame.revision == LayoutRevision())
        return frame.value;
    // A child that takes part in its parent's layout gets its frame as a side effect of
    // LayOutChildren, so Arrange has to list this object too.
    if (roles.Scaler)
        frame = {LayoutRevision(), {.size = roles.Scaler->CanvasSize()}};
    else if (parent && parent->roles.Layout && LinearLayout::TakesPart(*this))
        parent->LayOutChildren();
    else
        frame = {LayoutRevision(), FrameByAnchors()};
    return frame.value;
}

SceneObject::Frame SceneObject::FrameByAnchors() const
{
    const Rect outer = parent ? parent->LocalRect() : Rect{};
    const Rect span{outer.At(anchorMin), outer.At(anchorMax)};
    const float width = anchorMin.x == anchorMax.x ? WantedWidth() : span.Width() + sizeDelta.x;
    // The width comes first, since the preferred height depends on it.
    const float height = anchorMin.y == anchorMax.y ? WantedHeight(width) : span.Height() + sizeDelta.y;
    return {{width, height}, span.At(pivot)};
}

void SceneObject::LayOutChildren() const
{
    // The frame's origin is the place of the pivot: corner 10, size 100 and pivot 0.5 give 60.
    for (const auto& [child, size, corner] : roles.Layout->Arrange(LocalRect()))
        child->frame = {LayoutRevision(), {size, corner + size * child->pivot}};
}

} // namespace quorvel
