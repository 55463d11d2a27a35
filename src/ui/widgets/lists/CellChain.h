#pragma once

#include "ui/widgets/lists/ListCell.h"
#include "ui/widgets/lists/ScrollingList.h"

#include <deque>

namespace quorvel::ReuseScroller {

enum class Direction { Vertical, Horizontal };

/// All of BaseController that does not depend on the item type: a chain of cells that covers the viewport, whose ends
/// are moved round as it scrolls. Cells that fall outside the data are hidden, and keep their places in the chain.
class CellChain : public ScrollingList {
public:
    // After changing one of these, reset the list.
    Direction scrollDirection = Direction::Vertical;
    /// The first item is at the bottom, or at the right.
    bool scrollReverse = false;
    float defaultCellSize = 200;
    float spacing = 20;
    Insets contentPadding;
    /// How far beyond each end of the viewport cells stay bound.
    float activePadding = 0;
    /// Cells in a row. A horizontal list has one.
    int rowAmount = 1;

    /// Sizes the content for the data. A reset makes all cells anew at the start of the list; otherwise they are bound
    /// again where they are.
    void ReloadData(bool isReset);
    /// Binds and places the existing cells again, without resizing the content.
    void UpdateCells();

    /// Along the scroll axis. It is only asked about items that exist.
    virtual float GetCellSize(int index) const;

protected:
    virtual int ItemCount() const = 0;
    virtual ListCell& BuildCell(SceneObject& object) = 0;
    virtual void ShowItem(ListCell& cell, int index) = 0;

private:
    ListTrack Track() const final;
    void OnScrolled(float position) final;
    void OnViewportResized() final;

    int Columns() const;
    int ColumnOf(int index) const;
    bool HasItem(int index) const;
    float LengthOf(int index) const;

    ListCell& CreateCell(int index);
    void UpdateCell(ListCell& cell, int index);
    void PlaceCell(ListCell& cell, float start) const;
    void Append(ListCell& cell, float start);
    void Prepend(ListCell& cell, float end);

    void FillCells();
    void ReuseCells(float scrollVector);
    void MoveCellFirstToLast();
    void MoveCellLastToFirst();

    /// Where a cell after the last one would start, and where one before the first would end.
    float GetNextLastPosition() const;
    float GetNextHeadPosition() const;
    /// The stretch that needs cells.
    float ActiveHeadEdge() const;
    float ActiveTailEdge() const;
    /// The stretch that whole rows of cells cover. The chain may begin and end in the middle of a row.
    float CellsHeadEdge() const;
    float CellsTailEdge() const;

    float contentWidth = 0;
    float scrollPosition = 0;
    /// In the order of their data indexes, with none left out.
    std::deque<Ref<ListCell>> cells;
};

} // namespace quorvel::ReuseScroller
