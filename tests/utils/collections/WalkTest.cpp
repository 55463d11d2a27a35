/*
 * Checks iteration that survives changes to the collection, filtered conversion, and which
 * iterations can be repeated. A helper writes every visited item into a trail of text, so indexes,
 * order and the marks of first and last are compared at once. The first test passes one list from
 * step to step, each relying on what the previous one removed.
 */
#include "support/EngineTest.h"
#include "utils/collections/EnumUtils.h"
#include "utils/collections/ListCases.h"
#include "utils/collections/ListList.h"
#include "utils/collections/ListUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace ListUtils;
using testing::ElementsAre;
using namespace ListCases;
using WalkTest = EngineTest;

/// Each item's text, marked when it is first or last. Those for which `removes` holds are removed on the way.
std::string Walk(auto&& items, auto removes)
{
    std::string trail;
    for (const auto& item : items) {
        trail += (item.IsFirst() ? "[" : "") + item.ToString() + (item.IsLast() ? "]" : " ");
        if (removes(item))
            item.RemoveThisElement();
    }
    return trail;
}

TEST_F(WalkTest, WalksGoOnWhenElementsAreRemoved)
{
    Ints list{1, 2, 3, 4, 5}, other{7, 8};
    // Index 1 appears twice: once 2 is removed, 3 moves into its place and is not skipped.
    EXPECT_EQ(Walk(ItemWrappers(list), [](const auto& item) { return item.v == 2; }), "[0:1 1:2 1:3 2:4 3:5]");
    EXPECT_EQ(Walk(ReversedItemWrappers(list), [](const auto& item) { return item.v == 4; }), "[3:5 2:4 1:3 0:1]");
    // Removal takes 1 and 7 out of both lists, so 3 and 8 come next, again at index 0. The shorter
    // list ends the walk.
    EXPECT_EQ(Walk(ItemWrappersWith(list, other), [](const auto& item) { return item.v1 == 1; }), "[0:1,7 [0:3,8]");

    // From 3, 5 each item takes the value of its successor, not yet overwritten, and the last
    // takes 0: 5, 0.
    for (auto& item : ItemWrappers(list))
        item.Set(item.Next() ? item.Next()->v : 0);
    EXPECT_THAT(ToList(reverseIterable(list)), ElementsAre(0, 5));
    for (const int item : removableIterable(list))
        Remove2(list, item);
    EXPECT_TRUE(list.empty());
}

TEST_F(WalkTest, AConvertingWalkConvertsOnlyWhatItLetsInAndGoesOnce)
{
    int converted = 0;
    const Ints list{1, 2, 3, 4};
    auto walk = IteratingAs(
        list, [&](int item) { return ++converted, item * 10; }, [](int item) { return item % 2 != 0; },
        [](int result) { return result > 10; });
    EXPECT_THAT(ToList(walk), ElementsAre(30));
    // The first condition looks at the unconverted item, so just 1 and 3 are converted; the second
    // then drops 10.
    EXPECT_EQ(converted, 2);
    EXPECT_TRUE(ToList(walk).empty());
}

TEST_F(WalkTest, OnlyTheWalkOfACollectionStartsOver)
{
    auto loop = LoopIterableExtension::Loop(3);
    EXPECT_EQ(ToOneLineString(loop), "0,1,2");
    EXPECT_EQ(ToOneLineString(loop), "");
    const std::set<std::optional<int>> set{std::nullopt, 5};
    auto walk = ItemWrappers(set);
    EXPECT_EQ(ToOneLineString(walk), "0:null,1:5");
    // The elements start over, but the running index goes on from 2.
    EXPECT_EQ(ToOneLineString(walk), "2:null,3:5");
}

TEST_F(WalkTest, AListOfListsGoesByIdentity)
{
    const auto list = std::make_shared<Ints>();
    auto lists = ListListExtensions::ToListList<int>({list, nullptr, list});
    EXPECT_FALSE(lists.Remove(std::make_shared<Ints>()));
    // Only the first occurrence goes, so the same list is still found at the end.
    EXPECT_TRUE(lists.Remove(list) && lists.Contains(list) && lists.Contains(nullptr));
    int visits = 0;
    for (const auto& inner : lists) {
        if (++visits == 1)
            lists.Add(inner);
    }
    // Two lists were left, and the one added during the first visit is visited too.
    EXPECT_EQ(visits, 3);
    EXPECT_THROW(lists[3], std::out_of_range);
}

// Declared out of order on purpose: the names must follow the values, -1 before 2.
enum class Tide { High = 2, Low = -1 };
QUORVEL_ENUM(Tide, High, Low)

TEST(EnumUtils, ListsValuesInAscendingOrder)
{
    EXPECT_THAT(EnumUtils::ToStringArray<Tide>(), ElementsAre("Low", "High"));
}

} // namespace
} // namespace quorvel::CustomUtils
