#pragma once

#include "ui/framework/UIViewBase.h"
#include "ui/widgets/lists/ListView.h"

namespace quorvel {

class ChapterScrollerExpandedItem;
class CloseButtonHelper;
class Image;

/// The chapter map, from which any level that has been reached can be played again. At most one chapter is open.
class ChapterScroller : public UIViewBase, public ListSource {
public:
    static Ref<ChapterScroller> Instance();

    void Build() override;

    /// 0 while none is.
    int CurrentOpenChapter() const { return currentOpenChapter; }
    /// Also brings it to the middle of the screen.
    void OpenChapter(int chapter);
    void CloseChapter();

    void ClickLevel(int level);

    static float GetExpandedChapterSize(int chapter);
    static bool HasBonusWordChapter(int min, int max);

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnStart() override;

    int GetNumberOfCells() const override;
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    Routine ComeIn();
    void ExpandCurrentChapter();
    /// Refills the cells, so that the open chapter's takes the sheet of levels.
    void JumpComplete() { CurScroller->ReloadInPlace(); }
    void ShowLandscapeSoon(int chapter);

    Ref<CloseButtonHelper> CloseBtn;
    Ref<ListView> CurScroller;
    Ref<ChapterScrollerExpandedItem> LevelMenu;
    Ref<Image> backdrop;
    int currentOpenChapter = 0;
};

} // namespace quorvel
