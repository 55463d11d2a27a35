/*
 * Translates between distances along a list and cell edges, whose signs depend on the axis and on
 * the start edge. A cell must go through Resize before Place or EndOf, which rely on its anchors
 * and length.
 */
#include "ui/widgets/lists/ListTrack.h"

#include "engine/scene/SceneObject.h"
#include "ui/widgets/lists/ListCell.h"

namespace quorvel {

float ListTrack::PaddingBefore() const
{
    if (axis == Axis::Vertical)
        return reversed ? padding.bottom : padding.top;
    return reversed ? padding.right : padding.left;
}

float ListTrack::PaddingAfter() const
{
    return ListTrack{axis, !reversed, padding}.PaddingBefore();
}

float ListTrack::StartOf(const ListCell& cell) const
{
    // Below the top anchor y is negative: a cell whose top is at -250 starts at 250.
    if (axis == Axis::Vertical)
        return reversed ? cell.Bottom() : -cell.Top();
    return reversed ? -cell.Right() : cell.Left();
}

float ListTrack::EndOf(const ListCell& cell) const
{
    return StartOf(cell) + (axis == Axis::Vertical ? cell.Height() : cell.Width());
}

void ListTrack::Resize(ListCell& cell, float length) const
{
    if (axis == Axis::Vertical) {
        // Both anchors lie on one edge, so the size beyond them is the whole length.
        const float edge = reversed ? 0 : 1;
        cell.SetAnchors({0, edge}, {1, edge});
        cell.SetHeight(length);
    } else {
        const float edge = reversed ? 1 : 0;
        cell.SetAnchors({edge, 0}, {edge, 1});
        cell.SetWidth(length);
    }
}

void ListTrack::Place(ListCell& cell, float start, Insets further) const
{
    if (axis == Axis::Vertical) {
        // The edge goes first, because setting it puts the cell at 0 on the other axis and would
        // undo the side insets.
        reversed ? cell.SetBottom(start) : cell.SetTop(-start);
        cell.SetOffsetHorizontal(padding.left + further.left, padding.right + further.right);
    } else {
        reversed ? cell.SetRight(-start) : cell.SetLeft(start);
        cell.SetOffsetVertical(padding.top + further.top, padding.bottom + further.bottom);
    }
}

} // namespace quorvel
