#pragma once

#include "ui/widgets/lists/CellChain.h"

#include <functional>
#include <vector>

/// A recycling list or grid of items of one type, all shown by one kind of cell. For cells of several kinds, jumping
/// and paging, see ListView.
namespace quorvel::ReuseScroller {

template <class T>
class BaseCell : public ListCell {
public:
    virtual void UpdateContent(const T& item) = 0;
};

/// Its object is the viewport.
///
///     auto& list = box.AddChild<BaseController<Friend>>("Friends");
///     list.cellObject = BuildFriendCell;
///     list.SetCellData(friends);
template <class T>
class BaseController : public CellChain {
public:
    /// The cells' template.
    std::function<BaseCell<T>&(SceneObject&)> cellObject;

    const std::vector<T>& CellData() const { return cellData; }
    /// After changing the items through this, reload the list.
    std::vector<T>& CellData() { return cellData; }

    /// Shows these items from the start.
    void SetCellData(std::vector<T> items)
    {
        cellData = std::move(items);
        ReloadData(true);
    }

    using CellChain::UpdateCells;
    void UpdateCells(std::vector<T> newData)
    {
        cellData = std::move(newData);
        UpdateCells();
    }

private:
    int ItemCount() const final { return int(cellData.size()); }
    ListCell& BuildCell(SceneObject& object) final { return cellObject(object); }
    void ShowItem(ListCell& cell, int index) final { static_cast<BaseCell<T>&>(cell).UpdateContent(cellData[index]); }

    std::vector<T> cellData;
};

} // namespace quorvel::ReuseScroller
