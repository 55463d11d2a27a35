/*
 * Sizes a scroll view's content to hold the cells and turns the view's offset into a position
 * measured from the list's start edge. Scroll events reach the derived list through one handler,
 * which drops those raised while SetCellsLength moves the view itself. Each frame the object's
 * size is compared with the one recorded at the last sizing.
 */
#include "ui/widgets/lists/ScrollingList.h"

#include "engine/core/Faults.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

ScrollView& ScrollingList::Scroller() const
{
    if (!scroller) {
        scroller = Object().GetOrAdd<ScrollView>();
        scroller->SetScrollAxis(Track().axis);
    }
    return *scroller;
}

float ScrollingList::ScrollPosition() const
{
    // A reversed list starts at the far end: with a maximum offset of 1000, an offset of 300 is
    // position 700.
    return Track().reversed ? ScrollSize() - Scroller().Offset() : Scroller().Offset();
}

float ScrollingList::ScrollSize() const
{
    return Scroller().MaxOffset();
}

void ScrollingList::SetCellsLength(float length, std::optional<float> position)
{
    BaseInit();
    const ListTrack track = Track();
    ScrollView& view = Scroller();
    view.SetScrollAxis(track.axis);
    viewportSize = Object().Size();

    // Both must be read before the content is resized, since they depend on its length.
    const float oldPosition = ScrollPosition();
    const float oldSize = ScrollSize();
    const float total = std::max(track.PaddingBefore() + length + track.PaddingAfter(), view.ViewportLength());
    view.Content().SetSizeDelta(track.axis == Axis::Vertical ? Vec2{0, total} : Vec2{total, 0});

    // The content hangs from its top or left edge, which for a reversed list is the end that has just moved.
    if (!position && ScrollSize() != oldSize && (track.reversed || oldPosition > ScrollSize()))
        position = oldPosition;
    // If a reversed list at position 700 grows from a scroll size of 1000 to 1200, its offset
    // becomes 500 and the position stays 700.
    if (position) {
        isResizing = true;
        Faults::Contain([&] { view.SetOffset(track.reversed ? ScrollSize() - *position : *position); });
        isResizing = false;
    }
}

void ScrollingList::BaseInit()
{
    // A second handler would run OnScrolled twice for each scroll.
    if (std::exchange(inited, true))
        return;
    Scroller().OnScrolled.Add(*this, [this] {
        if (!isResizing)
            OnScrolled(ScrollPosition());
    });
}

void ScrollingList::OnCreated()
{
    BaseInit();
}

void ScrollingList::OnUpdate()
{
    // Empty until the first SetCellsLength, so a list that was not loaded yet reports no resize.
    if (viewportSize && *viewportSize != Object().Size())
        OnViewportResized();
}

} // namespace quorvel
