#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace quorvel {

/// A component that knows how large its object would like to be. Widths are settled first, then heights.
class SizeSource {
public:
    virtual ~SizeSource() = default;
    virtual float PreferredWidth() const = 0;
    virtual float PreferredHeight(float width) const = 0;
};

/// Tells the engine that a preferred size has changed. Rectangles are laid out again when next read.
void InvalidateLayout();
/// Changes whenever a size, or the place that a layout gives, may have. Never 0.
std::uint64_t LayoutRevision();
/// Tells the engine that an object has been moved, turned or scaled, which changes no rectangle.
void NoteMoved();
/// Changes whenever the layout revision does, and whenever an object is moved, turned or scaled: with the plain
/// settings of canvases, groups and graphics, it tells whether anything may be placed anew. Never 0.
std::uint64_t PlaceRevision();

enum class Axis { Horizontal, Vertical };

/// Start is the left or the top.
enum class Align { Start, Center, End, Stretch };

struct LayoutOptions {
    Axis axis = Axis::Vertical;
    float spacing = 0;
    Insets padding;
    /// Where the children go when they leave room and none grows. Stretch spreads the room between them.
    Align along = Align::Center;
    /// Stretch widens only those children that have no size of their own on that axis. Such a child is never made
    /// larger than the room there is, so a label in a column wraps.
    Align across = Align::Center;
};

/// Lays the active children out in a row, from the left, or in a column, from the top. In a row that is too narrow,
/// the children with no width of their own give way; then, in a row or a column that is still too short, the gaps
/// between the children close.
class LinearLayout : public Component, public SizeSource {
public:
    explicit LinearLayout(LayoutOptions options);

    const LayoutOptions& Options() const;
    void SetOptions(LayoutOptions options);

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;

    struct Slot {
        const SceneObject* child;
        Vec2 size;
        /// The bottom left one.
        Vec2 corner;
    };
    static bool TakesPart(const SceneObject& child);
    /// Where the children that take part go, when the layout has that rectangle.
    std::vector<Slot> Arrange(Rect rect) const;

private:
    LayoutOptions options;
};

/// How a child of a LinearLayout differs from the rule.
class LayoutItem : public Component {
public:
    struct Options {
        /// Its share of the room that the others leave. Its own size along the axis then does not count, unless the
        /// layout is finding its preferred size.
        float grow = 0;
        /// Placed by its anchors, as if there were no layout: for backgrounds and badges.
        bool ignored = false;
    };

    explicit LayoutItem(Options options) : Settings(options) {}

    const Options Settings;
};

} // namespace quorvel
