#pragma once

#include "engine/widgets/ScrollView.h"
#include "ui/widgets/lists/ListTrack.h"

namespace quorvel {

/// What the recycling lists share: a scroll view on their own object, with content as long as all the items together,
/// of which only the part in sight has cells.
class ScrollingList : public Component {
public:
    /// Added to the object on first use, unless it has one.
    ScrollView& Scroller() const;

    /// How far the list is scrolled from its start edge.
    float ScrollPosition() const;
    /// The farthest that it can be.
    float ScrollSize() const;

protected:
    virtual ListTrack Track() const = 0;
    /// Brings the cells up to date with the scroll position.
    virtual void OnScrolled(float position) = 0;
    virtual void OnViewportResized() = 0;

    /// Makes room for cells of that length in all, between the paddings; the content is never shorter than the
    /// viewport. With no `position` the list stays where it is if it can, and a fling or a drag goes on. OnScrolled
    /// does not run for this.
    void SetCellsLength(float length, std::optional<float> position = {});

    void OnCreated() override;
    void OnUpdate() override;

private:
    /// Starts following the scroll view, once: when the list is created, or is loaded before that.
    void BaseInit();

    mutable Ref<ScrollView> scroller;
    /// As it was when the content was last sized.
    std::optional<Vec2> viewportSize;
    bool inited = false;
    bool isResizing = false;
};

} // namespace quorvel
