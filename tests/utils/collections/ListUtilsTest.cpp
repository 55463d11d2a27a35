#include "utils/collections/ListUtils.h"

#include "support/EngineTest.h"
#include "utils/collections/EnumUtils.h"
#include "utils/collections/ListList.h"

namespace quorvel::CustomUtils {
namespace {

using namespace ListUtils;
using testing::ElementsAre;
using Ints = std::vector<int>;
using Texts = std::vector<std::string>;
using ListUtilsTest = EngineTest;

bool IsEven(int number)
{
    return number % 2 == 0;
}

int Doubled(int number)
{
    return number * 2;
}

TEST_F(ListUtilsTest, FailuresNameTheListAndTheOperation)
{
    Ints none, one{1};
    const std::pair<Action, const char*> cases[] = {
        {[&] { RemoveFirst(none); }, "Calling IList<int>.First() but list.Count == 0."},
        {[&] { RemoveLast2(none); }, "Calling IList<int>.Last() but list.Count == 0."},
        {[&] { Last(one, 1); }, "Calling IList<int>.Last() error"},
        {[&] { NearLast(one); }, "Calling IList<int>.Last() but list.Count < 2."},
        {[&] { RemoveAt1(one, 3); }, "Calling IList<int>.Get() invalid Get: get index = 3, size = 1."},
        {[&] { ListUtils::Random(Texts{}); }, "Calling IList<string>.Random() but list.Count == 0."},
        {[&] { GetOrNew(one, -1); }, "Calling List<int>.GetOrCreate()"},
        {[&] { Pop(none); }, "Calling List<int>.Pop() but Count is 0"},
        {[&] { Peek(none); }, "Calling List<int>.Peek() but Count is 0."},
        {[&] { RemoveRandom(none); }, "Calling List<int>.RemoveRandom() but Count == 0"},
    };
    for (const auto& [call, message] : cases)
        EXPECT_THAT(call, testing::ThrowsMessage<std::out_of_range>(testing::StrEq(message)));
}

TEST_F(ListUtilsTest, LenientOperationsLogAndGoOn)
{
    Ints none, one{1};
    EXPECT_EQ(GetClamp(none, 2), 0);
    EXPECT_EQ(GetClampWithWarning(one, 2), 1);
    EXPECT_EQ(NextIndex(none, 4), 4);
    EXPECT_EQ(SetOrCreate1(one, -1, 5), 5);
    EXPECT_TRUE(NotContainsWhere(one, [](int) -> bool { throw std::runtime_error("no"); }));
    EXPECT_THAT(Logged(Log::Channel::Error),
                ElementsAre("Calling List.GetClamp(2) but list is empty",
                            "Calling List.GetClampWithWarning(2) but list.Size(): 1",
                            "Proceed +1 index error, list null or list.count = 0", "list.SetOrCreate but index < 0",
                            "list.ContainsWhere failed: runtime_error: no"));
}

TEST_F(ListUtilsTest, FindsTheExpectedElementsAndIndexes)
{
    const Ints list{3, 7, 7, 1};
    const std::identity itself;
    int stale = -5, atStart = 0, item = 0;
    const std::pair<int, int> cases[] = {
        {GetClampIndex(Ints{}, 3), -1},
        {GetClampIndex(list, 9), 3},
        {TryGet(list, -1, 9), 9},
        {TryFirst(Ints{}), 0},
        {GetAsPercent(list, 1.f / 6), 3},
        {GetAsPercent(list, 2), 1},
        {GetAsPercent(Ints{}, 1), 0},
        {Next(list, stale), 3},
        {Prev(list, atStart), 1},
        {ProceedIndex(list, 2, 7), 0},
        {ProceedIndex(list, 2, -7), 3},
        {(PrevItem(list, atStart, item), item), 7},
        {MaxIndex(list, itself), 1},
        {MinIndex(Ints{}, itself), -1},
        {Min(list, itself), 1},
        {Sum(list, Doubled), 36},
        {GetIndexWhere(list, IsEven), -1},
        {GetFirstWhere(list, IsEven, 8), 8},
        {CountIf(list, std::not_fn(IsEven)), 4},
        {ContainsAny(list, Ints{5, 1}, item) ? item : -1, 1},
        {NotContainsAny(list, Ints{3, 5}, item) ? item : -1, 5},
        {ContainsWhere(list, IsEven, item) ? -1 : item, 0},
    };
    for (int row = 0; const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected) << "row " << row++;
    EXPECT_TRUE(IsNullOrEmpty(static_cast<Ints*>(nullptr)) && IsNotNullOrEmpty(&list));
    EXPECT_TRUE(EqualsList(list, Copy(list)) && !EqualsList(Ints{1}, Ints{1, 1}));
}

TEST_F(ListUtilsTest, BuildsTheExpectedLists)
{
    const Ints start{1, 2, 2, 3};
    const auto edited = [&](auto edit) {
        Ints list = start;
        return Ints(edit(list));
    };
    const std::pair<Ints, Ints> cases[] = {
        {edited([](Ints& list) { return AddRange2(list, list); }), {1, 2, 2, 3, 1, 2, 2, 3}},
        {edited([](Ints& list) { return SetOrCreate(list, 5, 9, 7); }), {1, 2, 2, 3, 7, 9}},
        {edited([](Ints& list) { return SetSizeIfBiggerThan(AddFirst2(list, 0), 2); }), {0, 1}},
        {edited([](Ints& list) { return CheckTryAddOrRemove(TryAdd(list, 1), 2, false); }), {1, 2, 3}},
        {edited([](Ints& list) { return SortBool(list, IsEven); }), {2, 2, 1, 3}},
        {edited([](Ints& list) { return SortDescending(list, Doubled); }), {3, 2, 2, 1}},
        {edited([](Ints& list) {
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
    EXPECT_THAT(Splits(start, 0), ElementsAre(Ints{}, start));
}

TEST_F(ListUtilsTest, ShufflesDifferAndLeaveTheSharedGeneratorAlone)
{
    RandomGenerator shared = quorvel::Random();
    Ints first = LoopIterableExtension::GenerateIndexList(20), second = first;
    EXPECT_NE(Shuffle(first), Shuffle(second));
    EXPECT_TRUE(std::ranges::is_permutation(first, second));
    EXPECT_EQ(quorvel::Random().Next(), shared.Next());
}

TEST_F(ListUtilsTest, WritesListsAsText)
{
    EXPECT_EQ(ToOneLineString(Ints{1, 2}, ",", "(", ")"), "(1,2)");
    EXPECT_EQ(ToOneLineString(Texts{"", "b", ""}), "b,");
    EXPECT_EQ(ToOneLineString("aéc", "-"), "a-é-c");
    EXPECT_EQ(ToOneLineString(Ints{1, 2, 4}, Doubled, " ", "", "", IsEven), "4 8");
    PrintLine(Print(Ints{7}, "L"), "L");
    EXPECT_THAT(Logged(Log::Channel::Info), ElementsAre("[List] ------------ IList<int>: size: 1: L: ------------",
                                                        "[List] 0: 7", "L: IList<int>: 7"));
}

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

TEST_F(ListUtilsTest, WalksGoOnWhenElementsAreRemoved)
{
    Ints list{1, 2, 3, 4, 5}, other{7, 8};
    EXPECT_EQ(Walk(ItemWrappers(list), [](const auto& item) { return item.v == 2; }), "[0:1 1:2 1:3 2:4 3:5]");
    EXPECT_EQ(Walk(ReversedItemWrappers(list), [](const auto& item) { return item.v == 4; }), "[3:5 2:4 1:3 0:1]");
    EXPECT_EQ(Walk(ItemWrappersWith(list, other), [](const auto& item) { return item.v1 == 1; }), "[0:1,7 [0:3,8]");

    for (auto& item : ItemWrappers(list))
        item.Set(item.Next() ? item.Next()->v : 0);
    EXPECT_THAT(ToList(reverseIterable(list)), ElementsAre(0, 5));
    for (const int item : removableIterable(list))
        Remove2(list, item);
    EXPECT_TRUE(list.empty());
}

TEST_F(ListUtilsTest, OnlyTheWalkOfACollectionStartsOver)
{
    auto loop = LoopIterableExtension::Loop(3);
    EXPECT_EQ(ToOneLineString(loop), "0,1,2");
    EXPECT_EQ(ToOneLineString(loop), "");
    const std::set<std::optional<int>> set{std::nullopt, 5};
    auto walk = ItemWrappers(set);
    EXPECT_EQ(ToOneLineString(walk), "0:null,1:5");
    EXPECT_EQ(ToOneLineString(walk), "2:null,3:5");
}

TEST_F(ListUtilsTest, AListOfListsGoesByIdentity)
{
    const auto list = std::make_shared<Ints>();
    auto lists = ListListExtensions::ToListList<int>({list, nullptr, list});
    EXPECT_FALSE(lists.Remove(std::make_shared<Ints>()));
    EXPECT_TRUE(lists.Remove(list) && lists.Contains(list) && lists.Contains(nullptr));
    int visits = 0;
    for (const auto& inner : lists) {
        if (++visits == 1)
            lists.Add(inner);
    }
    EXPECT_EQ(visits, 3);
    EXPECT_THROW(lists[3], std::out_of_range);
}

enum class Tide { High = 2, Low = -1 };
QUORVEL_ENUM(Tide, High, Low)

TEST(EnumUtils, ListsValuesInAscendingOrder)
{
    EXPECT_THAT(EnumUtils::ToStringArray<Tide>(), ElementsAre("Low", "High"));
}

} // namespace
} // namespace quorvel::CustomUtils
