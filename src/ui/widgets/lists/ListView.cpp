/*
 * Measure turns the source's sizes into spans, sorted by start, and scrolling searches those spans
 * for the items in sight. Items that leave have their cells hidden and kept as spares, which the
 * source gets back through TakeCell. A source that was set is loaded at the next update, or sooner
 * by a jump or reload. With paging, a list that comes to rest away from a snap's target starts
 * another snap.
 */
#include "ui/widgets/lists/ListView.h"

#include <algorithm>

namespace quorvel {
namespace {

/// A snap aims at where the list would be this much later, had it kept its speed.
constexpr float FlickSeconds = 0.5f;
constexpr JumpOptions Centered{.inViewport = 0.5f, .inCell = 0.5f, .glide = true};

} // namespace

ListView::ListView(ListOptions options) : options(options) {}

void ListView::ReloadData(float normalizedPosition)
{
    // Every cell is given up first, because OnScrolled skips indexes that still have one and would
    // leave their old content.
    KeepOnly(0, 0);
    Measure();
    snappingTo.reset();
    // Needs the new measure, since the fraction is taken of the new scroll size.
    Scroller().SetOffset(normalizedPosition * ScrollSize());
    OnScrolled(ScrollPosition());
}

void ListView::ReloadInPlace()
{
    KeepOnly(0, 0);
    ReloadCellSizes();
}

void ListView::ReloadCellSizes()
{
    Measure();
    KeepOnly(0, NumberOfCells());
    // OnScrolled places only the cells it adds, so those that stay are moved here.
    for (const auto& [index, cell] : shown) {
        if (cell)
            Place(*cell);
    }
    OnScrolled(ScrollPosition());
}

void ListView::ClearAll()
{
    // This turns the shown cells into spares, so the loop below destroys them too.
    KeepOnly(0, 0);
    for (const Ref<ListCell>& spare : std::exchange(spares, {})) {
        if (spare)
            spare->Object().Destroy();
    }
    spans.clear();
    needsLoad = false;
    SetCellsLength(0, 0);
}

void ListView::JumpToDataIndex(int dataIndex, JumpOptions jump)
{
    // Otherwise the index would be clamped to the spans of the previous load.
    if (needsLoad)
        ReloadData();
    snappingTo.reset();
    const float position = PositionFor(dataIndex, jump);
    if (jump.glide)
        Scroller().GlideTo(position);
    else
        Scroller().SetOffset(position);
}

void ListView::Snap()
{
    if (spans.empty())
        return;
    const float reach = (SpanOf(CurrentPage()).length + options.spacing) / 2;
    // The flick is limited to half a cell and its gap. With cells of 300 and spacing 20, a speed
    // of 1000 counts as 160, so a middle at 170 aims at 330, beyond the next start at 320. A
    // negative spacing can make reach negative, which std::clamp does not allow.
    const float flick = std::max(-reach, std::min(Scroller().Velocity() * FlickSeconds, reach));
    const int page = GetCellIndexAtPosition(ScrollPosition() + Scroller().ViewportLength() / 2 + flick);
    JumpToDataIndex(page, Centered);
    // Set last, because the jump clears it.
    snappingTo = page;
}

float ListView::NormalizedScrollPosition() const
{
    return ScrollSize() > 0 ? Clamp01(ScrollPosition() / ScrollSize()) : 0;
}

float ListView::GetScrollPositionForDataIndex(int dataIndex) const
{
    return SpanOf(dataIndex).start;
}

int ListView::GetCellIndexAtPosition(float position) const
{
    // For starts 0, 100 and 250, position 120 finds the third span as the first beyond it, and so
    // gives index 1. An empty list gives 0.
    return std::max(int(std::ranges::upper_bound(spans, position, {}, &Span::start) - spans.begin()) - 1, 0);
}

int ListView::CurrentPage() const
{
    return GetCellIndexAtPosition(ScrollPosition() + Scroller().ViewportLength() / 2);
}

Ref<ListCell> ListView::CellAt(int dataIndex) const
{
    const auto found = shown.find(dataIndex);
    return found != shown.end() ? found->second : nullptr;
}

void ListView::OnCreated()
{
    ScrollingList::OnCreated();
    Scroller().OnRested.Add(*this, &ListView::OnRested);
    // A drag abandons the snap, so that its target is not reported later.
    Scroller().OnDragBegan.Add(*this, [this] { snappingTo.reset(); });
    if (options.paging)
        Scroller().OnDragEnded.Add(*this, &ListView::Snap);
}

void ListView::OnUpdate()
{
    if (needsLoad)
        ReloadData();
    ScrollingList::OnUpdate();
}

ListTrack ListView::Track() const
{
    ListTrack track{.axis = options.axis, .padding = options.padding};
    if (const int count = SourceCount(); options.paging && options.centredEnds && count > 0) {
        const float viewport = Scroller().ViewportLength();
        const auto room = [&](int dataIndex) {
            // In a viewport of 600, an end cell of 400 gets 100 of room. A cell longer than the
            // viewport gets none.
            return std::max((viewport - std::max(source->GetCellViewSize(dataIndex), 0.f)) / 2, 0.f);
        };
        const bool vertical = options.axis == Axis::Vertical;
        (vertical ? track.padding.top : track.padding.left) += room(0);
        (vertical ? track.padding.bottom : track.padding.right) += room(count - 1);
    }
    return track;
}

void ListView::OnScrolled(float position)
{
    const auto firstAt = [this](auto isBefore) {
        return int(std::ranges::partition_point(spans, isBefore) - spans.begin());
    };
    const float far = position + Scroller().ViewportLength();
    // The range is half open. With cells of 100, no spacing, a viewport of 250 and position 120,
    // first is 1 and end is 4, as cell 4 starts at 400, beyond 370.
    const int first = firstAt([&](Span span) { return span.start + span.length <= position; });
    const int end = firstAt([&](Span span) { return span.start < far; });
    // Recycling comes before the loop, so cells that just left can serve the items coming in.
    KeepOnly(first, end);

    // The source may have lost items that the list has not been told of yet.
    for (int index = first; index < std::min(end, SourceCount()); ++index) {
        if (CellAt(index))
            continue;
        ListCell& cell = source->GetCellView(*this, index);
        cell.dataIndex = index;
        shown[index] = cell;
        Place(cell);
    }
}

void ListView::OnViewportResized()
{
    // After ClearAll there are no spans, and a resize must not bring the items back.
    if (!spans.empty())
        ReloadCellSizes();
}

void ListView::OnRested()
{
    // Cleared before the event, so a handler may start another jump or snap.
    const std::optional<int> page = std::exchange(snappingTo, std::nullopt);
    if (page && std::abs(ScrollPosition() - PositionFor(*page, Centered)) < 1)
        OnSnapped(*page);
    else if (options.paging)
        Snap();
}

int ListView::SourceCount() const
{
    // The source pointer is used only after this count was above 0, which means that its owner is
    // still alive.
    return sourceLife ? source->GetNumberOfCells() : 0;
}

void ListView::Measure()
{
    needsLoad = false;
    spans.clear();
    const float before = Track().PaddingBefore();
    float next = before;
    for (int index = 0, count = SourceCount(); index < count; ++index) {
        spans.push_back({next, std::max(source->GetCellViewSize(index), 0.f)});
        next += spans.back().length + options.spacing;
    }
    // Paddings and the last gap are left out. With padding 10, spacing 20 and lengths 100 and 50,
    // the starts are 10 and 130, next ends at 200, and the length is 170.
    SetCellsLength(spans.empty() ? 0 : next - options.spacing - before);
    if (options.paging)
        Scroller().WheelStep = SpanOf(0).length + options.spacing;
}

ListView::Span ListView::SpanOf(int dataIndex) const
{
    // An empty list needs its own case, since the upper bound would be -1.
    return spans.empty() ? Span{} : spans[std::clamp(dataIndex, 0, NumberOfCells() - 1)];
}

float ListView::PositionFor(int dataIndex, JumpOptions jump) const
{
    const Span span = SpanOf(dataIndex);
    // Centring a cell of 200 that starts at 500 in a viewport of 600 gives 500 + 100 - 300 = 300.
    const float position = span.start + span.length * jump.inCell - Scroller().ViewportLength() * jump.inViewport;
    return std::clamp(position, 0.f, ScrollSize());
}

void ListView::Place(ListCell& cell) const
{
    const Span span = SpanOf(cell.dataIndex);
    Track().Resize(cell, span.length);
    Track().Place(cell, span.start);
}

void ListView::KeepOnly(int first, int end)
{
    // The ends are looked up anew each round, because a handler of OnCellRecycled may change the
    // map. With 1 to 6 shown, keeping 2 up to 5 removes 1, then 6, then 5.
    while (!shown.empty() && (shown.begin()->first < first || shown.rbegin()->first >= end)) {
        const auto outermost = shown.begin()->first < first ? shown.begin() : std::prev(shown.end());
        const Ref<ListCell> cell = shown.extract(outermost).mapped();
        if (cell)
            OnCellRecycled(*cell);
        // Tested again, as the handler may have destroyed the cell.
        if (cell) {
            cell->dataIndex = ListCell::Unbound;
            cell->Object().SetActive(false);
            spares.push_back(cell);
        }
    }
}

Ref<ListCell> ListView::TakeSpare(const std::string& kind)
{
    // Spares that were destroyed elsewhere are null and are passed over.
    const auto isOfKind = [&](const Ref<ListCell>& spare) { return spare && spare->kind == kind; };
    const auto found = std::ranges::find_if(spares, isOfKind);
    if (found == spares.end())
        return nullptr;
    Ref<ListCell> spare = *found;
    spares.erase(found);
    return spare;
}

} // namespace quorvel
