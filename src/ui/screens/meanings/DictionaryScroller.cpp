/*
 * Connects the paging list to DictionaryUI, which holds the words and the current page. The list
 * pulls its cells from here, one per word, and its drag and snap events go back to the screen as a
 * page index. Both sides share the screen's IsDragging, which keeps TurnTo from moving the list
 * under a finger.
 */
#include "ui/screens/meanings/DictionaryScroller.h"

#include "ui/screens/meanings/DictionaryScrollerItem.h"
#include "ui/screens/meanings/DictionaryUI.h"

namespace quorvel {

DictionaryScroller::DictionaryScroller(DictionaryUI& screen, ListView& list) : Scroller(list), UI(screen) {}

int DictionaryScroller::GetNumberOfCells() const
{
    return int(UI->Words().size());
}

float DictionaryScroller::GetCellViewSize(int dataIndex) const
{
    return Scroller->Scroller().ViewportLength();
}

ListCell& DictionaryScroller::GetCellView(ListView& list, int dataIndex)
{
    DictionaryScrollerItem& page = list.TakeCell("MiddleItem", DictionaryScrollerMiddleItem::Build);
    page.SetData(UI->Words()[dataIndex]);
    return page;
}

void DictionaryScroller::OnCreated()
{
    Scroller->SetSource(*this);
    Scroller->OnSnapped.Add(*this, &DictionaryScroller::ScrollerSnapped);

    ScrollView& view = Scroller->Scroller();
    view.OnDragBegan.Add(*this, &DictionaryScroller::OnBeginDrag);
    view.OnScrolled.Add(*this, &DictionaryScroller::OnDrag);
    view.OnDragEnded.Add(*this, &DictionaryScroller::OnEndDrag);
}

void DictionaryScroller::OnBeginDrag()
{
    UI->IsDragging = true;
}

void DictionaryScroller::OnDrag()
{
    // Scrolling outside a drag is ignored here; the index then comes from the drag's end, the snap
    // or TurnTo.
    if (UI->IsDragging)
        UI->UpdateCurrentWordIndex(Scroller->CurrentPage());
}

void DictionaryScroller::OnEndDrag()
{
    UI->IsDragging = false;
    UI->UpdateCurrentWordIndex(Scroller->CurrentPage());
}

void DictionaryScroller::ScrollerSnapped(int dataIndex)
{
    UI->UpdateCurrentWordIndex(dataIndex);
}

} // namespace quorvel
