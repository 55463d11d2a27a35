/*
 * Edges are computed from the rectangle around the pivot plus the anchored position, and the edge
 * setters solve that same sum for the position. They therefore use the current size, which has to
 * be set before an edge is.
 */
#include "ui/widgets/lists/ListCell.h"

#include "engine/scene/SceneObject.h"

namespace quorvel {

float ListCell::Width() const
{
    return Object().SizeDelta().x;
}

void ListCell::SetWidth(float width)
{
    Object().SetSizeDelta({width, Height()});
}

float ListCell::Height() const
{
    return Object().SizeDelta().y;
}

void ListCell::SetHeight(float height)
{
    Object().SetSizeDelta({Width(), height});
}

float ListCell::Left() const
{
    return Edges().min.x;
}

void ListCell::SetLeft(float left)
{
    // A cell 100 wide with its pivot in the middle has min.x = -50, so a left edge of 20 needs the
    // position 70.
    Object().SetAnchoredPosition({left - Object().LocalRect().min.x, 0});
}

float ListCell::Top() const
{
    return Edges().max.y;
}

void ListCell::SetTop(float top)
{
    Object().SetAnchoredPosition({0, top - Object().LocalRect().max.y});
}

float ListCell::Right() const
{
    return Edges().max.x;
}

void ListCell::SetRight(float right)
{
    Object().SetAnchoredPosition({right - Object().LocalRect().max.x, 0});
}

float ListCell::Bottom() const
{
    return Edges().min.y;
}

void ListCell::SetBottom(float bottom)
{
    Object().SetAnchoredPosition({0, bottom - Object().LocalRect().min.y});
}

void ListCell::SetAnchors(Vec2 min, Vec2 max)
{
    Object().SetAnchors(min, max);
}

void ListCell::SetOffsetVertical(float top, float bottom)
{
    // The offsets of the other axis are read back and passed on unchanged.
    const Insets offsets = Object().Offsets();
    Object().SetOffsets({offsets.left, bottom, offsets.right, top});
}

void ListCell::SetOffsetHorizontal(float left, float right)
{
    const Insets offsets = Object().Offsets();
    Object().SetOffsets({left, offsets.bottom, right, offsets.top});
}

Rect ListCell::Edges() const
{
    const Rect rect = Object().LocalRect();
    const Vec2 position = Object().AnchoredPosition();
    // With y up, min.y is the bottom edge and max.y the top.
    return {rect.min + position, rect.max + position};
}

} // namespace quorvel
