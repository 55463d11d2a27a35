/*
 * The sheet is a strip of background that holds rows of level items, four to a row. Build makes it
 * inactive and without rows, SetData adds rows as a chapter needs them and fills the items, and
 * Unroll animates the background's height. Unroll takes the height that SetData left as its goal,
 * so SetData has to come first. Rows are kept between chapters and hidden when a shorter one is
 * shown.
 */
#include "ui/screens/chapters/ChapterScrollerExpandedItem.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/kit/Kit.h"

namespace quorvel {

using namespace MapPieces;

namespace {

constexpr float SheetWidth = 1050;
constexpr float ColumnPitch = 252;
/// From the sheet's top, which is the middle of the chapter's bar.
constexpr float FirstRowY = -216;

} // namespace

ChapterScrollerExpandedItem& ChapterScrollerExpandedItem::Build(SceneObject& object)
{
    auto& menu = object.SetActive(false).Add<ChapterScrollerExpandedItem>();
    menu.Background = object.AddChild("Background").SetPivot(Anchor::Top);
    menu.Background->Add<Image>(theme::RoundedBox(4 * kit::Step), theme::Paper);
    menu.Background->Add<Clip>();
    return menu;
}

void ChapterScrollerExpandedItem::AddRow()
{
    // The first row lies at -216 and the second at -486, since the rows already made set the
    // depth.
    const float y = FirstRowY - cellHeightExpaned * static_cast<float>(rowLevels.size());
    RowLevelScrollerItem& row = rowLevels.emplace_back();
    row.Row = Background->AddChild("Row").Place(Anchor::Top, {0, y});
    for (int column = 0; column < numberItemPerRow; ++column) {
        auto& item = row.Row->Instantiate("LevelItem", LevelScrollerItem::Build);
        // Centres the columns on the sheet: four of them stand at -378, -126, 126 and 378.
        item.Object().SetAnchoredPosition(
            {ColumnPitch * (static_cast<float>(column) - (numberItemPerRow - 1) / 2.f), 0});
        row.ItemTemplate.emplace_back(item);
    }
}

void ChapterScrollerExpandedItem::SetData(int minLevel, int maxLevel, const GameCore& core)
{
    // Levels 41 to 50 give 9 / 4 = 2, so rows 0 to 2 are needed.
    const int lastRow = (maxLevel - minLevel) / numberItemPerRow;
    while (std::ssize(rowLevels) <= lastRow)
        AddRow();

    const int highest = core.Profile().HighestLevel();
    int level = minLevel;
    for (const RowLevelScrollerItem& row : rowLevels) {
        if (!row.Row->SetActive(level <= maxLevel).IsActiveSelf())
            continue;
        for (const auto& item : row.ItemTemplate) {
            // The level equal to the highest reached is neither locked nor cleared. Places at or
            // past GetMaxLevel are hidden and get no data.
            if (item->Object().SetActive(level < core.Levels().GetMaxLevel()).IsActiveSelf())
                item->SetData({level, highest < level, level < highest, core.GetWordConnectLevel(level)});
            ++level;
        }
    }

    // An unroll still running would go on writing the height of the previous chapter over the one
    // set next.
    Tweens::Kill(*this);
    Background->SetSizeDelta({SheetWidth, (static_cast<float>(lastRow) + 1.5f) * cellHeightExpaned});
}

void ChapterScrollerExpandedItem::Unroll()
{
    const auto setHeight = [this](float height) { Background->SetSizeDelta({SheetWidth, height}); };
    // The goal is read from the background here, before the next line shrinks it to the starting
    // height of 78.
    Tweens::Value(*this, cellHeight / 2, Background->SizeDelta().y, 0.2f, setHeight).SetEase(Ease::Linear);
    setHeight(cellHeight / 2);
}

} // namespace quorvel
