/*
 * Checks how a friend's row reaches its cell and how the list takes its rows. A cell follows the
 * row it was last given: changes to the row or to the friend under it show up in the cell without
 * another UpdateContent. The list is tested with a builder for its cells and a holder that is
 * hidden and shown again.
 */
#include "ui/friends/FriendList.h"

#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using FriendListTest = EngineTest;

// The friend stays reachable through Base, which is how the tests change a name or a level after
// the cell has drawn it.
std::shared_ptr<FriendData> Row(std::string name, int level)
{
    auto base = std::make_shared<AFriend>(FriendStructParse{.name = std::move(name), .id = "1"});
    base->SetLevel(level);
    return std::make_shared<FriendData>(base);
}

FriendCell& Cell()
{
    return FriendCell::Build(Scene::Root().AddChild("Cell"), TextureLibrary({}, Sprite{}));
}

TEST(FriendNameTest, NamesOverFifteenCharactersAreCut)
{
    EXPECT_EQ(ShortFriendName("abcdefghijklmno"), "abcdefghijklmno");
    // Sixteen characters are one too many: twelve are kept and three dots added, so the result is
    // fifteen long again.
    EXPECT_EQ(ShortFriendName("abcdefghijklmnop"), "abcdefghijkl...");
    // Each é takes two bytes in UTF-8, so a count of bytes would see 30 and cut this name.
    EXPECT_EQ(ShortFriendName("ééééééééééééééé"), "ééééééééééééééé") << "characters, not bytes";
}

TEST_F(FriendListTest, ACellDrawsItsRowAndForgetsTheOldOne)
{
    FriendCell& cell = Cell();
    const auto ada = Row("Ada", 12);
    const auto bob = Row("Bob", 3);
    cell.UpdateContent(ada);
    EXPECT_EQ(cell.NameTxt->Text(), "Ada");
    EXPECT_EQ(cell.LevelTxt->Text(), "Level 12");
    EXPECT_TRUE(cell.SelectedMark->IsActiveSelf()) << "a new row is ticked";

    // Ranks 1 and 3 show an icon in place of the number. 0 and 4 lie just outside them and show
    // the number.
    const struct {
        int rank;
        bool numbered;
    } ranks[] = {{0, true}, {1, false}, {3, false}, {4, true}};
    for (const auto& [rank, numbered] : ranks) {
        ada->SetRank(rank);
        EXPECT_EQ(cell.NumberRank->Object().IsActiveSelf(), numbered) << rank;
        EXPECT_EQ(cell.IconRank->Object().IsActiveSelf(), !numbered) << rank;
        if (numbered)
            EXPECT_EQ(cell.NumberRank->Text(), std::to_string(rank));
    }

    ada->SetIsMe(true);
    EXPECT_TRUE(cell.IsMeMark->IsActiveSelf());
    EXPECT_FALSE(cell.TickRoot->IsActiveSelf());
    ada->SetIsMe(false);
    ada->SetHasSentGift(true);
    EXPECT_FALSE(cell.TickRoot->IsActiveSelf()) << "a gift was sent";

    // The row started out ticked, so one press clears it. The handler is called directly, so it
    // works although the tick is hidden by now.
    cell.OnTickPress();
    EXPECT_FALSE(ada->IsSelected());
    EXPECT_FALSE(cell.SelectedMark->IsActiveSelf());

    cell.UpdateContent(bob);
    // The old row is changed after the cell has moved on to Bob. A cell that still listened to Ada
    // would now show level 99.
    ada->Base->SetLevel(99);
    EXPECT_EQ(cell.LevelTxt->Text(), "Level 3") << "the old row no longer reaches the cell";
    bob->Base->SetLevel(4);
    EXPECT_EQ(cell.LevelTxt->Text(), "Level 4");
    bob->Base->SetName("Roberta Bartholomew");
    EXPECT_EQ(cell.NameTxt->Text(), "Roberta Bart...");
}

TEST_F(FriendListTest, RowsSetWhileTheListIsHiddenAppearWhenItIsShown)
{
    SceneObject& holder = Scene::Root().AddChild("Friends");
    auto& list = holder.Add<FriendController>();
    list.cellObject = [](SceneObject& object) -> ReuseScroller::BaseCell<std::shared_ptr<FriendData>>& {
        return FriendCell::Build(object, TextureLibrary({}, Sprite{}));
    };
    Step();
    holder.SetActive(false);
    list.SetData({Row("Ada", 1), Row("Bob", 2)});
    Step();
    // Rows given to a hidden list are held back, and they become cell data once the holder is
    // active and a frame has passed.
    EXPECT_TRUE(list.CellData().empty());
    holder.SetActive(true);
    Step();
    EXPECT_EQ(list.CellData().size(), 2U);
}

} // namespace
} // namespace quorvel
