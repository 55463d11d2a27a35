/*
 * Drives a list that shows long data through a few recycled cells, and compares the rectangles on
 * the canvas with places worked out from the item numbers alone. The fixture puts a list on a
 * canvas; a test sets the layout, hands over numbers that equal their indexes, scrolls, and lets
 * the helpers read the active cells back. Layout fields are set before the data, since the data
 * call builds the content from them.
 */
#include "ui/widgets/lists/ReuseScroller.h"

#include "engine/text/TextLabel.h"
#include "support/PointerTest.h"
#include "ui/widgets/lists/Examples.h"

#include <numeric>

namespace quorvel::ReuseScroller {
namespace {

using ::testing::ElementsAre;

// Holds -1 until it is given an item, so a cell shown unfilled turns up as -1 among the numbers.
struct NumberCell : BaseCell<int> {
    void UpdateContent(const int& item) override { number = item; }
    int number = -1;
};

std::vector<int> Numbers(int count)
{
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

/// A viewport of 900 by 500; the cells are 200 long and 20 apart.
struct ReuseScrollerTest : PointerTest {
    ReuseScrollerTest() { AddList(); }

    void AddList()
    {
        // The helpers go through `list`, so a list built earlier on the same canvas is left out of
        // what they read.
        list = AddPanel(*canvas, {}, {900, 500}).Add<BaseController<int>>();
        // Without `-> auto&` the lambda would deduce a plain value and return a copy instead of
        // the cell itself.
        list->cellObject = [](SceneObject& object) -> auto& { return object.Add<NumberCell>(); };
    }

    int CellCount() const { return list->Scroller().Content().ChildCount(); }

    /// The numbers on show, each with its rectangle in the viewport.
    std::map<int, Rect> Shown() const
    {
        std::map<int, Rect> shown;
        for (const auto& cell : list->Object().GetAllInChildren<NumberCell>()) {
            // A hidden cell may still hold the number of an earlier item, which must not count as
            // on show.
            if (cell->Object().IsActive())
                shown[cell->number] = canvas->LocalToWorld().Inverse().Apply(cell->Object().WorldRect());
        }
        return shown;
    }

    std::vector<int> ShownNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& [number, rect] : Shown())
            numbers.push_back(number);
        return numbers;
    }

    void ExpectEveryItemInSightToBeInItsPlace(int count) const
    {
        const bool isVertical = list->scrollDirection == Direction::Vertical;
        const float viewport = isVertical ? 500 : 900;
        // Items run down or to the right, and the other way when reversed. For a vertical list
        // that is not reversed, item 0 at position 0 is centred at -(0 + 100 - 250) = 150.
        const float way = isVertical == list->scrollReverse ? 1 : -1;
        const auto shown = Shown();
        for (int item = 0; item < count; ++item) {
            // Integer division gives the row, and 220 is a cell with its gap: item 7 in 3 columns
            // is in row 2, which starts at 440.
            const float start = float(item / list->rowAmount * 220) - list->ScrollPosition();
            if (start + 200 <= 0 || start >= viewport)
                continue;
            ASSERT_TRUE(shown.contains(item)) << item << " at " << list->ScrollPosition();
            const Vec2 center = shown.at(item).Center();
            // The lanes share the 900 equally: item 4 in 3 columns is in lane 1, centred at 1.5 *
            // 900 / 3 - 450 = 0.
            const float across = (float(item % list->rowAmount) + 0.5f) * 900 / float(list->rowAmount) - 450;
            ASSERT_NEAR(isVertical ? center.y : center.x, way * (start + 100 - viewport / 2), 0.5f) << item;
            ASSERT_NEAR(isVertical ? center.x : center.y, across, 0.5f) << item;
        }
    }

    Ref<BaseController<int>> list;
};

TEST_F(ReuseScrollerTest, AHandfulOfCellsShowsEveryItemWhicheverWayItRunsAndScrolls)
{
    const std::tuple<Direction, bool, int> layouts[] = {
        {Direction::Vertical, false, 1}, {Direction::Vertical, true, 1},    {Direction::Vertical, false, 3},
        {Direction::Vertical, true, 4},  {Direction::Horizontal, false, 1}, {Direction::Horizontal, true, 1},
    };
    for (const auto& [direction, reversed, columns] : layouts) {
        SCOPED_TRACE(::testing::Message() << int(direction) << reversed << columns);
        AddList();
        list->scrollDirection = direction;
        list->scrollReverse = reversed;
        list->rowAmount = columns;
        list->SetCellData(Numbers(301));
        EXPECT_EQ(list->ScrollPosition(), 0);

        // The steps go from less than a cell to far jumps, both ways. 90'000 lies past the end of
        // even a single column, whose 301 cells take 66,200; the helper reads the position back,
        // so it checks wherever the list came to rest.
        for (const float position : {0, 2200, 2150, 2190, 2420, 2700, 90'000, 5000, 4900, 4700, 130, 0}) {
            // The offset of a reversed list counts from the other end, so the distance from item 0
            // is taken off the scroll size.
            list->Scroller().SetOffset(reversed ? list->ScrollSize() - position : position);
            ExpectEveryItemInSightToBeInItsPlace(301);
            // Scrolling alone must have placed the cells already; one more update at rest must not
            // move them.
            list->UpdateCells();
            ExpectEveryItemInSightToBeInItsPlace(301);
        }
        // At most 4 rows can be in sight in 500 and 5 in 900, so the limit leaves one row to
        // spare.
        EXPECT_LE(CellCount(), columns * (direction == Direction::Vertical ? 5 : 6));
    }
}

TEST_F(ReuseScrollerTest, AGridIsInOrderAfterItWasPulledPastItsStart)
{
    list->rowAmount = 3;
    list->SetCellData(Numbers(30));
    Drag({0, 200}, {0, -1000});
    Release();
    RunFor(1);
    ExpectEveryItemInSightToBeInItsPlace(30);
}

TEST_F(ReuseScrollerTest, RowsAndPaddingsGiveTheContentAndEachCellItsSize)
{
    list->rowAmount = 3;
    list->contentPadding = {.left = 5, .bottom = 30, .right = 15, .top = 10};
    list->SetCellData(Numbers(7));
    EXPECT_EQ(list->Scroller().Content().Size().y, 3 * 200 + 2 * 20 + 40);
    // Item 4 is in row 1, lane 1. Its top is 250 - 10 - 220 = 20; its width is (880 - 2 * 20) / 3
    // = 280, around the middle -5 of the padded span from -445 to 435.
    const Rect middle = Shown().at(4);
    EXPECT_LT(Distance(middle.min, {-145, -180}), 0.1f);
    EXPECT_LT(Distance(middle.max, {135, 20}), 0.1f);
}

TEST_F(ReuseScrollerTest, CellsBeyondTheDataAreHiddenAndAResetWithNoDataLeavesNone)
{
    list->activePadding = 200;
    list->SetCellData(Numbers(1));
    EXPECT_EQ(list->Scroller().Content().Size().y, 500);
    // One item still brings four cells; the three left over are inactive.
    EXPECT_EQ(CellCount(), 4);
    EXPECT_THAT(ShownNumbers(), ElementsAre(0));

    list->SetCellData({});
    Drag({}, {0, 300});
    EXPECT_EQ(CellCount(), 0);
}

TEST_F(ReuseScrollerTest, AReloadWithoutResetKeepsThePlaceAndFollowsTheData)
{
    for (const bool reversed : {false, true}) {
        AddList();
        list->scrollReverse = reversed;
        list->SetCellData(Numbers(10));
        // Half way is the same place from either end, so one value serves both directions.
        list->Scroller().SetNormalizedPosition(0.5f);
        const float position = list->ScrollPosition();
        const int cells = CellCount();

        // Changing the data in place needs a reload to take effect; `false` keeps the position
        // although the content grows.
        list->CellData() = Numbers(50);
        list->ReloadData(false);
        EXPECT_EQ(list->ScrollPosition(), position);
        EXPECT_EQ(CellCount(), cells);
        ExpectEveryItemInSightToBeInItsPlace(50);

        // Two cells take 420, less than the viewport, so both must be on show wherever the list
        // stood.
        list->CellData() = {7, 8};
        list->ReloadData(false);
        EXPECT_THAT(ShownNumbers(), ElementsAre(7, 8));

        list->CellData().clear();
        list->ReloadData(false);
        EXPECT_THAT(ShownNumbers(), ElementsAre());
    }
}

TEST_F(ReuseScrollerTest, ItFollowsItsViewportAndSurvivesCellsOfNoSize)
{
    list->rowAmount = 2;
    list->Object().SetSizeDelta({100, 100});
    list->SetCellData(Numbers(20));
    // The cells were made for a viewport of 100 by 100; the list has one frame to fill the larger
    // one.
    list->Object().SetSizeDelta({900, 500});
    Step();
    ExpectEveryItemInSightToBeInItsPlace(20);

    // With no size and no gap, rows never fill the viewport, so the number of items has to bound
    // the cells.
    list->defaultCellSize = list->spacing = 0;
    list->SetCellData(Numbers(2));
    EXPECT_THAT(ShownNumbers(), ElementsAre(0, 1));
}

TEST_F(ReuseScrollerTest, TheExamplesFillThemselvesWhenTheyStart)
{
    auto& counting = AddPanel(*canvas).Add<ExampleController>();
    auto& fromTable = AddPanel(*canvas).Add<ExampleTableController>();
    // Set before the first step, in which both controllers start and build their cells.
    counting.cellObject = fromTable.cellObject = ExampleCell::Build;
    fromTable.table.items = {{"owl"}};
    Step();
    EXPECT_EQ(counting.CellData().back().name, "20");
    EXPECT_EQ(fromTable.Object().GetAllInChildren<ExampleCell>().front()->label->Text(), "owl");
}

} // namespace
} // namespace quorvel::ReuseScroller
