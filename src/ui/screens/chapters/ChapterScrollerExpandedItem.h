#pragma once

#include "ui/screens/chapters/LevelScrollerItem.h"

#include <vector>

namespace quorvel {

class GameCore;

/// One row of the open chapter's levels.
struct RowLevelScrollerItem {
    Ref<SceneObject> Row;
    std::vector<Ref<LevelScrollerItem>> ItemTemplate;
};

/// The sheet of levels that unrolls from under the open chapter's bar. The map has one, which moves from cell to cell.
class ChapterScrollerExpandedItem : public Component {
public:
    static ChapterScrollerExpandedItem& Build(SceneObject& object);

    /// A last row that the chapter does not fill goes on into the next chapter, as far as there are levels.
    void SetData(int minLevel, int maxLevel, const GameCore& core);
    /// Grows to the height that it has.
    void Unroll();

private:
    void AddRow();

    Ref<SceneObject> Background;
    std::vector<RowLevelScrollerItem> rowLevels;
};

} // namespace quorvel
