#pragma once

#include "engine/motion/Tween.h"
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
    /// Also brings it to the middle of the screen. A chapter in sight grows to its height in 0.2 s, and shrinks back to
    /// its bar as fast when it closes, the chapters below it moving with it; one out of sight takes its height at once.
    void OpenChapter(int chapter);
    void CloseChapter();

    void ClickLevel(int level);

    static float GetExpandedChapterSize(int chapter);
    static bool HasBonusWordChapter(int min, int max);

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;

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

    /// A chapter on its way to a new height, and its height now; chapter 0 while none is.
    struct ChapterResize {
        int chapter = 0;
        float height = 0;
        Tween tween;
    };
    /// The height that a chapter starts from: `height`, or the one that `other` has brought it to, which then stops.
    static float TakeOver(ChapterResize& other, int chapter, float height);
    void Resize(ChapterResize& resize, int chapter, float from, float to);

    ChapterResize opening;
    ChapterResize closing;
    /// The sizes are asked for as they will be once every chapter has its new height.
    bool atRest = false;
};

} // namespace quorvel
