#pragma once

#include "ui/screens/chapters/MapPieces.h"
#include "ui/widgets/lists/ListCell.h"

namespace quorvel {

class ChapterScrollerExpandedItem;
class TextLabel;

/// A chapter's bar on the map, with room under it for its levels.
class ChapterScrollerItem : public ListCell {
public:
    static ChapterScrollerItem& Build(SceneObject& object);

    void SetData(int chapter, bool cleared, bool unlocked);

    /// Takes the sheet of levels in under its bar.
    void OpenChapter(ChapterScrollerExpandedItem& menu);
    /// Hides the sheet if it is here.
    void ResetCell();

private:
    void OpenChapterWrapper() const;

    /// Dark enough for its title to be read when both are dimmed.
    MapPieces::Lockable bg{{theme::SkyEdge, theme::Ink}};
    Ref<Image> landscape;
    Ref<TextLabel> ChapterText;
    Ref<SceneObject> ChapterClearTick;
    Ref<SceneObject> HideWhenLock;
    Ref<SceneObject> Lock;
    Ref<SceneObject> LevelParent;
    int curChapter = 0;
};

} // namespace quorvel
