/*
 * Checks helpers that edit a list in place, derive a new one from it, shuffle it or write it as
 * text. Most cases sit in one table of results and expectations, computed before the loop compares
 * them. Editing helpers hand the list back, so that calls can be nested.
 */
#include "support/EngineTest.h"
#include "utils/collections/ListCases.h"
#include "utils/collections/ListUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace ListUtils;
using testing::ElementsAre;
using namespace ListCases;
using ListBuildingTest = EngineTest;

TEST_F(ListBuildingTest, BuildsTheExpectedLists)
{
    const Ints start{1, 2, 2, 3};
    // Each edit works on its own copy, so `start` stays the same for the later rows.
    const auto edited = [&](auto edit) {
        Ints list = start;
        return Ints(edit(list));
    };
    // Some rows turn on one detail. Setting index 5 of four items fills index 4 with 7 before 9
    // goes in. Adding 1 again does nothing, and `false` then takes out one 2. Of 4, 4, 2 a single
    // 4 is new. Removing the items 2 and 5 takes one 2 and ignores the absent 5.
    const std::pair<Ints, Ints> cases[] = {
        {edited([](Ints& list) { return AddRange2(list, list); }), {1, 2, 2, 3, 1, 2, 2, 3}},
        {edited([](Ints& list) { return SetOrCreate(list, 5, 9, 7); }), {1, 2, 2, 3, 7, 9}},
        {edited([](Ints& list) { return SetSizeIfBiggerThan(AddFirst2(list, 0), 2); }), {0, 1}},
        {edited([](Ints& list) { return CheckTryAddOrRemove(TryAdd(list, 1), 2, false); }), {1, 2, 3}},
        {edited([](Ints& list) { return SortBool(list, IsEven); }), {2, 2, 1, 3}},
        {edited([](Ints& list) { return SortDescending(list, Doubled); }), {3, 2, 2, 1}},
        {edited([](Ints& list) {
             // Priorities are compared with the doubled values: 6 and 2 bring 3 and 1 to the
             // front, and the rest follow in their old order.
             return SortPriority(list, Doubled, Ints{6, 2});
         }),
         {3, 1, 2, 2}},
        {TryAddRange_AsNewArray(start, Ints{4, 4, 2}), {1, 2, 2, 3, 4}},
        {AddNItems_AsNewArray(Add_AsNewArray(Ints{}, 1), 2), {1, 0, 0}},
        {RemoveWhere_AsNewList(start, IsEven), {1, 3}},
        {RemoveWhere_AsNewArray(start, Ints{2, 5}), {1, 2, 3}},
        {RemoveParams_AsNewArray(start, 3, 2), {1, 2}},
        {RemoveFirst_AsNewArray(Ints{}), {}},
        {ToList(start, IsEven), {2, 2}},
        {ToArray(std::set{1, 2}, Doubled), {2, 4}},
        {ToList(start, Doubled, std::not_fn(IsEven), [](int result) { return result > 2; }), {6}},
        {GetWhere(start, [](int index, int item) { return index == item; }), {2, 3}},
        {GetWhere(start, IsEven), {2, 2}},
        {GetWhereItemWrapper(start, [](const auto& item) { return item.HaveNext(); }), {1, 2, 2}},
        {CopyInReversed(start), {3, 2, 2, 1}},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
    EXPECT_THAT(Splits(start, 3), ElementsAre(Ints{1, 2, 2}, Ints{3}));
    // A size of 0 gives an empty first part and leaves everything in the second.
    EXPECT_THAT(Splits(start, 0), ElementsAre(Ints{}, start));
}

TEST_F(ListBuildingTest, ShufflesDifferAndLeaveTheSharedGeneratorAlone)
{
    // A copy of the generator; if a shuffle drew from the shared one, the next numbers below would
    // differ.
    RandomGenerator shared = quorvel::Random();
    Ints first = LoopIterableExtension::GenerateIndexList(20), second = first;
    EXPECT_NE(Shuffle(first), Shuffle(second));
    EXPECT_TRUE(std::ranges::is_permutation(first, second));
    EXPECT_EQ(quorvel::Random().Next(), shared.Next());
}

TEST_F(ListBuildingTest, WritesListsAsText)
{
    EXPECT_EQ(ToOneLineString(Ints{1, 2}, ",", "(", ")"), "(1,2)");
    // A separator is written once there is text before it, so the leading empty item leaves no
    // trace and the trailing one leaves a comma.
    EXPECT_EQ(ToOneLineString(Texts{"", "b", ""}), "b,");
    // é takes two bytes in UTF-8 and must stay in one piece.
    EXPECT_EQ(ToOneLineString("aéc", "-"), "a-é-c");
    // The filter sees the items before they are doubled: 2 and 4 pass.
    EXPECT_EQ(ToOneLineString(Ints{1, 2, 4}, Doubled, " ", "", "", IsEven), "4 8");
    PrintLine(Print(Ints{7}, "L"), "L");
    EXPECT_THAT(Logged(Log::Channel::Info), ElementsAre("[List] ------------ IList<int>: size: 1: L: ------------",
                                                        "[List] 0: 7", "L: IList<int>: 7"));
}

} // namespace
} // namespace quorvel::CustomUtils
