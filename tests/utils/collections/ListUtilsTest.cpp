/*
 * Checks how the list helpers fail, how the lenient ones carry on, and what the lookups return at
 * the edges. Strict helpers throw an out-of-range error naming the list type and the operation;
 * lenient ones log and return a fallback. The tables run against small fixed lists, and some
 * lookups also write to an index or item passed in.
 */
#include "utils/collections/ListUtils.h"

#include "support/EngineTest.h"
#include "utils/collections/ListCases.h"

namespace quorvel::CustomUtils {
namespace {

using namespace ListUtils;
using testing::ElementsAre;
using namespace ListCases;
using ListUtilsTest = EngineTest;

TEST_F(ListUtilsTest, FailuresNameTheListAndTheOperation)
{
    // Both lists are shared by all rows, so a call that throws must leave them as they were for
    // the next.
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
    // Compares the exception type and the whole message, not a part of it.
    for (const auto& [call, message] : cases)
        EXPECT_THAT(call, testing::ThrowsMessage<std::out_of_range>(testing::StrEq(message)));
}

TEST_F(ListUtilsTest, LenientOperationsLogAndGoOn)
{
    Ints none, one{1};
    EXPECT_EQ(GetClamp(none, 2), 0);
    EXPECT_EQ(GetClampWithWarning(one, 2), 1);
    EXPECT_EQ(NextIndex(none, 4), 4);
    // A negative index stores nothing, yet the value comes back.
    EXPECT_EQ(SetOrCreate1(one, -1, 5), 5);
    // A condition that throws is logged and counts as no match, so "not contains" is true.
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
    // Start values for helpers that move an index: `stale` lies outside the list and leads to the
    // first item.
    int stale = -5, atStart = 0, item = 0;
    // The rows are evaluated from top to bottom and share variables. Prev wraps `atStart` from 0
    // to 3, and PrevItem then moves it to 2, where the item is 7. Proceeding from 2 by 7 lands on
    // 0, not on 9 % 4 = 1; by -7 it lands on the last index. Of the two 7s, MaxIndex takes the
    // first. The last row finds nothing and resets `item`, which held 5, to 0.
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
    // The second pair differs just in length, so comparing up to the shorter end would not do.
    EXPECT_TRUE(EqualsList(list, Copy(list)) && !EqualsList(Ints{1}, Ints{1, 1}));
}

} // namespace
} // namespace quorvel::CustomUtils
