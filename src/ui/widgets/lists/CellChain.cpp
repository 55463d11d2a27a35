/*
 * A scroll first moves cells from the end that left the active stretch to the other end, then
 * creates cells for what is still uncovered. A reload sizes the content, binds the existing cells
 * again and then runs that same scroll step. Positions are distances along the track, and each new
 * cell is placed from the one a row away in its own column, so the chain needs at least one full
 * row before its edges can be read.
 */
#include "ui/widgets/lists/CellChain.h"

#include "engine/scene/SceneObject.h"

namespace quorvel::ReuseScroller {

void CellChain::ReloadData(bool isReset)
{
    if (isReset) {
        // The member is emptied first, so the chain holds no cell that is being destroyed.
        for (const Ref<ListCell>& cell : std::exchange(cells, {}))
            cell->Object().DestroyNow();
    }

    float length = 0;
    // A row takes its length from its first item. Seven items of 200 in 3 columns with spacing 20
    // start rows at 0, 3 and 6, which gives 200 + 220 + 220 = 640.
    for (int index = 0; index < ItemCount(); index += Columns())
        length += LengthOf(index) + (index > 0 ? spacing : 0);
    SetCellsLength(length, isReset ? std::optional(0.f) : std::nullopt);
    contentWidth = Scroller().Content().Size().x;

    UpdateCells();
    OnScrolled(ScrollPosition());
}

void CellChain::UpdateCells()
{
    if (cells.empty())
        return;
    const int firstIndex = cells.front()->dataIndex;
    // Read before the loop, since UpdateCell may resize the front cell that the others are placed
    // from.
    const float firstStart = Track().StartOf(*cells.front());
    for (int place = 0; place < std::ssize(cells); ++place) {
        const Ref<ListCell> cell = cells[place];
        UpdateCell(*cell, firstIndex + place);
        if (place >= Columns())
            PlaceCell(*cell, Track().EndOf(*cells[place - Columns()]) + spacing);
        else if (ColumnOf(firstIndex) + place >= Columns())
            PlaceCell(*cell, Track().EndOf(*cells.front()) + spacing);
        else
            PlaceCell(*cell, firstStart);
    }
}

float CellChain::GetCellSize(int /*index*/) const
{
    return defaultCellSize;
}

ListTrack CellChain::Track() const
{
    return {scrollDirection == Direction::Vertical ? Axis::Vertical : Axis::Horizontal, scrollReverse, contentPadding};
}

void CellChain::OnScrolled(float position)
{
    if (ItemCount() == 0)
        return;
    // Reuse comes before filling, so that cells are created only where moving the old ones was not
    // enough. An unchanged position gives 0 and moves nothing.
    ReuseCells(position - std::exchange(scrollPosition, position));
    FillCells();
}

void CellChain::OnViewportResized()
{
    ReloadData(false);
}

int CellChain::Columns() const
{
    // At least 1, or the loop over rows in ReloadData would not advance and ColumnOf would divide
    // by zero.
    return scrollDirection == Direction::Vertical ? std::max(rowAmount, 1) : 1;
}

// With 3 columns, index -1 gives (-1 + 3) % 3 = 2, the last column of the row before the first.
int CellChain::ColumnOf(int index) const
{
    // Pulled past its start, the list has cells with indexes below 0.
    return (index % Columns() + Columns()) % Columns();
}

bool CellChain::HasItem(int index) const
{
    return index >= 0 && index < ItemCount();
}

// A negative spacing raises the minimum: at -20 a cell is at least 21 long, so each row still
// advances by 1 or more.
float CellChain::LengthOf(int index) const
{
    // Cells that take no room would never fill the viewport.
    return std::max(HasItem(index) ? GetCellSize(index) : defaultCellSize, 1 - std::min(spacing, 0.f));
}

ListCell& CellChain::CreateCell(int index)
{
    ListCell& cell = Scroller().Content().Instantiate(
        "Cell", [this](SceneObject& object) -> ListCell& { return BuildCell(object); });
    UpdateCell(cell, index);
    return cell;
}

void CellChain::UpdateCell(ListCell& cell, int index)
{
    // Hiding it for a moment ends a press, or a routine, that was meant for the item it had before.
    if (std::exchange(cell.dataIndex, index) != index || !HasItem(index))
        cell.Object().SetActive(false);
    Track().Resize(cell, LengthOf(index));
    if (HasItem(index)) {
        cell.Object().SetActive(true);
        ShowItem(cell, index);
    }
}

// The column comes from dataIndex, so the cell must be bound first. In a content 900 wide with 3
// columns, column 1 is inset by 300 on both sides.
void CellChain::PlaceCell(ListCell& cell, float start) const
{
    const float columnWidth = contentWidth / float(Columns());
    const int column = ColumnOf(cell.dataIndex);
    Track().Place(cell, start,
                  {.left = columnWidth * float(column), .right = columnWidth * float(Columns() - column - 1)});
}

void CellChain::Append(ListCell& cell, float start)
{
    PlaceCell(cell, start);
    cells.emplace_back(cell);
}

void CellChain::Prepend(ListCell& cell, float end)
{
    PlaceCell(cell, end - LengthOf(cell.dataIndex));
    cells.emplace_front(cell);
}

void CellChain::FillCells()
{
    // The edge functions index a whole row back from either end, so this row must exist before the
    // loops below call them.
    while (std::ssize(cells) < Columns())
        Append(CreateCell(int(cells.size())), Track().PaddingBefore());
    // This can run past the last item. Such cells are bound to indexes without data, stay hidden
    // and have the default length.
    while (ActiveTailEdge() >= GetNextLastPosition())
        Append(CreateCell(cells.back()->dataIndex + 1), GetNextLastPosition());
    // A chain that was just long enough at one position can be a row short at another.
    while (cells.front()->dataIndex > 0 && ActiveHeadEdge() < GetNextHeadPosition())
        Prepend(CreateCell(cells.front()->dataIndex - 1), GetNextHeadPosition());
}

void CellChain::ReuseCells(float scrollVector)
{
    if (cells.empty())
        return;
    // The direction test keeps the two loops from handing the same cells back and forth.
    while (scrollVector > 0 && CellsHeadEdge() + LengthOf(cells.front()->dataIndex) <= ActiveHeadEdge())
        MoveCellFirstToLast();
    while (scrollVector < 0 && CellsTailEdge() - LengthOf(cells.back()->dataIndex) >= ActiveTailEdge())
        MoveCellLastToFirst();
}

void CellChain::MoveCellFirstToLast()
{
    ListCell& cell = *cells.front();
    // Taken before the cell is rebound and removed: in a chain of a single row, the edge is
    // measured on this very cell, or on one that needs it to be counted.
    const float start = GetNextLastPosition();
    UpdateCell(cell, cells.back()->dataIndex + 1);
    cells.pop_front();
    Append(cell, start);
}

void CellChain::MoveCellLastToFirst()
{
    ListCell& cell = *cells.back();
    const float end = GetNextHeadPosition();
    UpdateCell(cell, cells.front()->dataIndex - 1);
    cells.pop_back();
    Prepend(cell, end);
}

float CellChain::GetNextLastPosition() const
{
    return CellsTailEdge() + spacing;
}

float CellChain::GetNextHeadPosition() const
{
    return CellsHeadEdge() - spacing;
}

float CellChain::ActiveHeadEdge() const
{
    return ScrollPosition() - activePadding;
}

float CellChain::ActiveTailEdge() const
{
    return ScrollPosition() + Scroller().ViewportLength() + activePadding;
}

float CellChain::CellsHeadEdge() const
{
    // The cell in the same column as the one that would come before the front. With 3 columns and
    // a front index of 6, that is item 8, which lies below item 5.
    return Track().StartOf(*cells.at(Columns() - 1));
}

float CellChain::CellsTailEdge() const
{
    return Track().EndOf(*cells.at(cells.size() - Columns()));
}

} // namespace quorvel::ReuseScroller
