#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/widgets/lists/ListCell.h"
#include "ui/widgets/lists/ScrollingList.h"

#include <map>
#include <string>
#include <vector>

namespace quorvel {

class ListView;

/// Tells a ListView what it holds. Reload the list when an answer changes.
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual int GetNumberOfCells() const = 0;
    /// Along the list's axis.
    virtual float GetCellViewSize(int dataIndex) const = 0;
    /// Takes a cell from the list and fills it:
    ///
    ///     auto& row = list.TakeCell("Chapter", BuildChapterRow);
    ///     row.SetData(chapters[dataIndex]);
    ///     return row;
    virtual ListCell& GetCellView(ListView& list, int dataIndex) = 0;
};

struct ListOptions {
    Axis axis = Axis::Vertical;
    float spacing = 0;
    Insets padding;
    /// It always comes to rest with a cell in the middle, and a notch of the mouse wheel is one cell.
    bool paging = false;
    /// With paging: the first and the last cell can come to the middle as well, the list leaving room before and
    /// after them, so that every cell can be the one it rests on.
    bool centredEnds = false;
};

/// Which point of a cell a jump brings to which point of the viewport, as fractions from their starts.
struct JumpOptions {
    float inViewport = 0;
    float inCell = 0;
    bool glide = false;
};

/// A recycling list whose cells may differ in size and in kind. Its object is the viewport, and only the items in
/// sight have cells. For the drag events, see Scroller().
class ListView : public ScrollingList {
public:
    explicit ListView(ListOptions options = {});

    /// The list loads before its next update, unless it is reloaded sooner. It is empty once the source is gone.
    template <std::derived_from<ListSource> Source>
    void SetSource(Source& newSource)
    {
        source = &newSource;
        sourceLife = newSource;
        needsLoad = true;
    }

    /// For the source: a spare cell of that kind, or else a new one from the template, shown either way. A kind
    /// stands for one template.
    template <std::invocable<SceneObject&> Build>
    auto& TakeCell(const std::string& kind, Build&& build)
    {
        using Cell = std::invoke_result_t<Build, SceneObject&>;
        const Ref<ListCell> spare = TakeSpare(kind);
        Cell cell =
            spare ? dynamic_cast<Cell>(*spare) : Scroller().Content().Instantiate(kind, std::forward<Build>(build));
        cell.ListCell::kind = kind;
        cell.Object().SetActive(true);
        return cell;
    }

    /// Asks the source for everything again, and stands at that fraction of the way: 0 is the start.
    void ReloadData(float normalizedPosition = 0);
    /// The same where the list stands; a fling or a drag goes on.
    void ReloadInPlace();
    /// Asks only for the count and the sizes again. The cells keep what they show, and are moved and resized.
    void ReloadCellSizes();
    /// Shows nothing until the next reload, and destroys the spare cells too.
    void ClearAll();

    /// The index is clamped, and the list never goes past its ends.
    void JumpToDataIndex(int dataIndex, JumpOptions jump = {});
    /// Glides to put the cell that is nearest the middle there, or after a flick the next one.
    void Snap();

    int NumberOfCells() const { return int(spans.size()); }
    /// From 0 at the start to 1 at the end.
    float NormalizedScrollPosition() const;
    /// Where the cell starts; the index is clamped.
    float GetScrollPositionForDataIndex(int dataIndex) const;
    /// The last cell that starts at or before the position, else 0.
    int GetCellIndexAtPosition(float position) const;
    /// The cell under the middle of the viewport.
    int CurrentPage() const;
    /// Null when the item is out of sight.
    Ref<ListCell> CellAt(int dataIndex) const;

    /// A cell is about to be hidden and kept as a spare. It still has its index.
    Event<ListCell&> OnCellRecycled;
    /// A snap has come to rest on that index.
    Event<int> OnSnapped;

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    struct Span {
        float start;
        float length;
    };

    ListTrack Track() const final;
    void OnScrolled(float position) final;
    void OnViewportResized() final;
    void OnRested();

    int SourceCount() const;
    void Measure();
    Span SpanOf(int dataIndex) const;
    float PositionFor(int dataIndex, JumpOptions jump) const;
    void Place(ListCell& cell) const;
    /// Recycles every cell but those from `first` up to `end`.
    void KeepOnly(int first, int end);
    Ref<ListCell> TakeSpare(const std::string& kind);

    ListOptions options;
    ListSource* source = nullptr;
    Ref<const Lifetime> sourceLife;
    bool needsLoad = false;

    std::vector<Span> spans;
    std::map<int, Ref<ListCell>> shown;
    std::vector<Ref<ListCell>> spares;
    std::optional<int> snappingTo;
};

} // namespace quorvel
