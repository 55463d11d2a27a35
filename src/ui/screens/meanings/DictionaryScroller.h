#pragma once

#include "ui/widgets/lists/ListView.h"

namespace quorvel {

class DictionaryUI;

/// Feeds a paging list with the screen's words, and tells the screen which of them is in sight.
class DictionaryScroller : public Component, public ListSource {
public:
    DictionaryScroller(DictionaryUI& screen, ListView& list);

    int GetNumberOfCells() const override;
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    /// Reloads the list at that fraction of the way.
    void SliderChange(float pos) { Scroller->ReloadData(pos); }

    const Ref<ListView> Scroller;

private:
    void OnCreated() override;

    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag();
    void ScrollerSnapped(int dataIndex);

    Ref<DictionaryUI> UI;
};

} // namespace quorvel
