/*
 * Scrolls a ListView inside a viewport of known size and checks which items have cells, where
 * those cells stand and how often they are filled. Items is the data source: tests change its
 * sizes directly, then call the list to take them up, and its fill counter shows whether cells
 * were reused. The fixture owns the source, the list and the record of snapped pages. Expected
 * rectangles are in canvas units with the origin in the middle of the viewport and y pointing up.
 */
#include "ui/widgets/lists/ListView.h"

#include "engine/graphics/Image.h"
#include "engine/widgets/Button.h"
#include "support/PointerTest.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;

struct Row : ListCell {
    // The item last filled in, kept by the cell itself so that tests can see what a reused cell
    // shows.
    int item = -1;
};
// A type of its own lets tests tell the two kinds apart, while the base lets Shown find both.
struct Heading : Row {};

/// Every fifth item is a heading.
struct Items : Lifetime, ListSource {
    int GetNumberOfCells() const override { return int(sizes.size()); }
    // at() throws for an index past the end, so a list that asks for an item that is gone does not
    // pass unnoticed.
    float GetCellViewSize(int dataIndex) const override { return sizes.at(dataIndex); }

    ListCell& GetCellView(ListView& list, int dataIndex) override
    {
        EXPECT_LT(dataIndex, GetNumberOfCells());
        // Cells are asked for by kind, and the matching Build is handed over for when a new one
        // has to be made.
        Row& row = dataIndex % 5 == 0 ? list.TakeCell("Heading", Build<Heading>) : list.TakeCell("Row", Build<Row>);
        row.item = dataIndex;
        ++fills;
        return row;
    }

    template <class Cell>
    static Cell& Build(SceneObject& object)
    {
        object.Add<Image>().BlocksPointer = true;
        object.Add<Button>();
        return object.Add<Cell>();
    }

    std::vector<float> sizes;
    int fills = 0;
};

/// A viewport of 800 by 600.
struct ListViewTest : PointerTest {
    void AddList(ListOptions listOptions, std::vector<float> sizes)
    {
        // The sizes have to be in place before SetSource and the step, which lay the cells out.
        items.sizes = std::move(sizes);
        list = AddPanel(*canvas, {}, {800, 600}).Add<ListView>(listOptions);
        list->SetSource(items);
        list->OnSnapped.Add(owner, [this](int page) { snaps.push_back(page); });
        Step();
    }

    std::vector<int> Shown() const
    {
        std::vector<int> shown;
        for (const auto& row : list->Object().GetAllInChildren<Row>()) {
            // Inactive cells are passed over, as they show no item; sorting below makes the result
            // independent of child order.
            if (row->Object().IsActive())
                shown.push_back(row->item);
        }
        std::ranges::sort(shown);
        return shown;
    }

    void ExpectCellAt(int index, Rect expected) const
    {
        // Brings the world rectangle back into canvas units; the two corners together may be off
        // by less than 1.
        const Rect rect = canvas->LocalToWorld().Inverse().Apply(list->CellAt(index)->Object().WorldRect());
        EXPECT_LT(Distance(rect.min, expected.min) + Distance(rect.max, expected.max), 1) << index;
    }

    Items items;
    Ref<ListView> list;
    std::vector<int> snaps;
};

TEST_F(ListViewTest, OnlyTheRowsInSightHaveCellsEachOfItsOwnSize)
{
    AddList({.spacing = 10, .padding = Insets::All(20)}, {100, 300, 50, 200, 400, 100});
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3));
    // The top lies 20 + 100 + 10 = 130 below the viewport's top at 300, so at 170, and the bottom
    // 300 lower at -130. The padding takes 20 from either side of the 800 width.
    ExpectCellAt(1, {{-380, -130}, {380, 170}});
    EXPECT_EQ(list->ScrollSize(), 1150 + 50 + 40 - 600);

    // 1 is the far end: the view then spans 640 to 1240, where item 3, from 500 to 700, is still
    // partly in sight.
    list->ReloadData(1);
    EXPECT_THAT(Shown(), ElementsAre(3, 4, 5));
    ExpectCellAt(5, {{-380, -280}, {380, -180}});
}

TEST_F(ListViewTest, CellsAreReusedByKindAndFilledOnlyWhenTheyComeIntoSight)
{
    AddList({}, std::vector<float>(10'000, 100));
    std::vector<int> recycled;
    list->OnCellRecycled.Add(owner, [&](ListCell& cell) { recycled.push_back(cell.dataIndex); });
    for (float offset = 0; offset <= 3000; offset += 30)
        list->Scroller().SetOffset(offset);
    // At offset 3000 rows 30 to 35 are in sight, so rows 0 to 35 were filled once each and 0 to 29
    // given back, in order. The jump to 9000 adds six fills, none for the rows it passes.
    EXPECT_EQ(items.fills, 36);
    EXPECT_EQ(recycled.size(), 30u);
    EXPECT_TRUE(std::ranges::is_sorted(recycled));

    list->JumpToDataIndex(9000);
    EXPECT_EQ(items.fills, 42);
    EXPECT_TRUE(list->CellAt(9000).As<Heading>());
    EXPECT_FALSE(list->CellAt(9001).As<Heading>());
    EXPECT_LE(list->Scroller().Content().ChildCount(), 8);
}

TEST_F(ListViewTest, AJumpAlignsTheCellAndStopsAtTheEnds)
{
    AddList({}, std::vector<float>(50, 100));
    // The middle of the cell goes to 0.4 * 600 = 240 below the top, at y = 60, so the cell spans
    // 10 to 110.
    list->JumpToDataIndex(20, {.inViewport = 0.4f, .inCell = 0.5f});
    ExpectCellAt(20, {{-400, 10}, {400, 110}});
    list->JumpToDataIndex(999, {.glide = true});
    // An index past the end means the last cell, but a glide takes time, so that cell does not
    // exist yet.
    EXPECT_FALSE(list->CellAt(49));
    RunFor(1);
    EXPECT_EQ(list->NormalizedScrollPosition(), 1);
    list->JumpToDataIndex(-3);
    EXPECT_EQ(list->ScrollPosition(), 0);
}

TEST_F(ListViewTest, NewSizesMoveTheCellsWithoutFillingThemAgain)
{
    AddList({}, std::vector<float>(50, 100));
    list->JumpToDataIndex(10);
    // Cleared after the jump, so any fill counted from here on comes from ReloadCellSizes.
    items.fills = 0;
    items.sizes[11] = 400;
    list->ReloadCellSizes();
    // Item 11 now runs from 1100 to 1500 and item 12 to 1600, which is the bottom of a view that
    // starts at 1000.
    EXPECT_THAT(Shown(), ElementsAre(10, 11, 12));
    ExpectCellAt(12, {{-400, -300}, {400, -200}});
    EXPECT_EQ(items.fills, 0);
}

TEST_F(ListViewTest, ItCopesWithDataThatShrinksOrGoes)
{
    AddList({}, std::vector<float>(50, 100));
    items.sizes.resize(2);
    // The list has not been told of the shorter data when it is asked for item 30, and must come
    // through to the reload.
    list->JumpToDataIndex(30);
    list->ReloadInPlace();
    EXPECT_THAT(Shown(), ElementsAre(0, 1));

    list->ClearAll();
    // With everything cleared, a jump and a snap have nothing to act on and must create no cells.
    list->JumpToDataIndex(1);
    list->Snap();
    Step();
    EXPECT_EQ(list->Scroller().Content().ChildCount(), 0);

    // The source is destroyed at the end of this statement, before the step, so the list is left
    // without one and counts no cells.
    list->SetSource(*std::make_unique<Items>());
    Step();
    EXPECT_EQ(list->NumberOfCells(), 0);
}

TEST_F(ListViewTest, APressOnACellThatIsGivenAnotherItemClicksNothing)
{
    AddList({}, {600});
    list->CellAt(0)->Object().Get<Button>()->OnClick.Add(owner, [] { ADD_FAILURE() << "It clicked"; });
    PressAt({});
    // The same item 0 returns to the cell, yet being filled again between press and release is
    // enough to cancel the click.
    list->ReloadInPlace();
    Release();
    EXPECT_THAT(Shown(), ElementsAre(0));
}

TEST_F(ListViewTest, PagesTurnByAFlickALongDragOrTheWheelAndOtherwiseFallBack)
{
    AddList({.axis = Axis::Horizontal, .paging = true}, std::vector<float>(4, 800));
    // Holding for 0.3 s before release takes the speed out of the drag, so distance alone decides;
    // with no hold it counts as a flick.
    const auto dragAndRest = [&](float distance, float holdSeconds) {
        Drag({300, 0}, {300 - distance, 0}, 5);
        RunFor(holdSeconds);
        Release();
        RunFor(1);
    };
    // A slow 200 is less than half a page and falls back to 0, while a flick of 120 turns to 1. A
    // slow 500 is over half of 800 and turns to 2, and a flick back of 700 turns just one page, to
    // 1.
    dragAndRest(200, 0.3f);
    dragAndRest(120, 0);
    dragAndRest(500, 0.3f);
    dragAndRest(-700, 0);
    EXPECT_THAT(snaps, ElementsAre(0, 1, 2, 1));

    // One turn of the wheel may pass several pages: it goes from 1 to 3 and reports the page it
    // rests on, not page 2.
    TurnWheelAt({}, -1.8f);
    RunFor(2);
    EXPECT_THAT(snaps, ElementsAre(0, 1, 2, 1, 3));
    EXPECT_THAT(Shown(), ElementsAre(3));
    ExpectCellAt(3, {{-400, -300}, {400, 300}});
}

TEST_F(ListViewTest, WithCentredEndsTheFirstAndTheLastCellComeToTheMiddleToo)
{
    AddList({.axis = Axis::Horizontal, .paging = true, .centredEnds = true}, std::vector<float>(6, 200));
    // Item 0 can stand in the middle only because the ends are centred; otherwise it would stop at
    // the left edge. This jump leaves no entry in snaps.
    list->JumpToDataIndex(0, {.inViewport = 0.5f, .inCell = 0.5f});
    Step();
    ExpectCellAt(0, {{-100, -300}, {100, 300}});
    const auto dragAndRest = [&](float distance) {
        Drag({0, 0}, {-distance, 0}, 30);
        RunFor(0.3f);
        Release();
        RunFor(1);
    };
    // The middles of items 0 and 5 are 1000 apart, so a drag of 2000 goes past the end and must
    // settle on the last cell.
    dragAndRest(2000);
    ExpectCellAt(5, {{-100, -300}, {100, 300}});
    dragAndRest(-2000);
    EXPECT_THAT(snaps, ElementsAre(5, 0));
    ExpectCellAt(0, {{-100, -300}, {100, 300}});
}

} // namespace
} // namespace quorvel
