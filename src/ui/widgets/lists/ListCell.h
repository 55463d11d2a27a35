#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace quorvel {

/// A piece of a list that shows one item now and another later. Its list sizes and places it; its look is its
/// template's. Whatever shows an item must set everything that an earlier item may have changed.
class ListCell : public Component {
public:
    static constexpr int Unbound = -1;

    /// The item it stands for.
    int dataIndex = Unbound;

    /// The size beyond the anchors.
    float Width() const;
    void SetWidth(float width);
    float Height() const;
    void SetHeight(float height);

    // The edges, from the anchors and with y up. Setting one moves the cell, and puts it at 0 on the other axis.
    float Left() const;
    void SetLeft(float left);
    float Top() const;
    void SetTop(float top);
    float Right() const;
    void SetRight(float right);
    float Bottom() const;
    void SetBottom(float bottom);

    void SetAnchors(Vec2 min, Vec2 max);
    /// These two inset the cell from its anchors on one axis, and leave the other alone.
    void SetOffsetVertical(float top, float bottom);
    void SetOffsetHorizontal(float left, float right);

private:
    friend class ListView;

    Rect Edges() const;

    /// Names its template, in a list that has several.
    std::string kind;
};

} // namespace quorvel
