#pragma once

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "utils/text/ToText.h"

#include <algorithm>
#include <ranges>
#include <string>
#include <vector>

/// Counting and reaching the elements of any indexed list. Indexes are signed, and a bad one throws
/// std::out_of_range. What returns a reference returns one into the list.
namespace quorvel::CustomUtils::ListUtils {

template <class Items>
using Item = std::ranges::range_value_t<Items>;

namespace detail {

/// "IList<Reward>"
std::string Label(std::string_view kind, const std::type_info& element);

/// Throws "Calling IList<Reward>.First()" and the detail.
[[noreturn]] void Fail(std::string_view kind, const std::type_info& element, std::string_view operation,
                       std::string_view detail);
[[noreturn]] void FailGet(const std::type_info& element, int index, int size);

int ProceedIndex(int size, int index, int delta);

} // namespace detail

int Count(const auto& collection)
{
    return static_cast<int>(std::ranges::size(collection));
}
int Length(const auto& collection)
{
    return Count(collection);
}
int Size(const auto& collection)
{
    return Count(collection);
}
bool IsEmpty(const auto& list)
{
    return Count(list) == 0;
}

/// Takes a collection, or a pointer to one or an optional one.
template <class Collection>
bool IsNullOrEmpty(const Collection& collection)
{
    if constexpr (Nullable<Collection>)
        return !collection || IsEmpty(*collection);
    else
        return IsEmpty(collection);
}
bool IsNotNullOrEmpty(const auto& collection)
{
    return !IsNullOrEmpty(collection);
}

int LastIndex(const auto& list)
{
    return Count(list) - 1;
}
int NearLastIndex(const auto& list)
{
    return Count(list) - 2;
}
bool IsValidIndex(const auto& list, int index)
{
    return index >= 0 && index < Count(list);
}
bool IsNotValidIndex(const auto& list, int index)
{
    return !IsValidIndex(list, index);
}
bool IsLastIndex(const auto& list, int index)
{
    return index >= 0 && index == LastIndex(list);
}
/// -1 for an empty list.
int GetClampIndex(const auto& list, int index)
{
    return std::min(std::max(index, 0), LastIndex(list));
}

template <class List>
decltype(auto) Get(List&& list, int index)
{
    if (!IsValidIndex(list, index))
        detail::FailGet(typeid(Item<List>), index, Count(list));
    return std::ranges::begin(list)[index];
}

namespace detail {

template <class List>
decltype(auto) GetOrFail(List& list, int index, std::string_view operation, std::string_view detail,
                         std::string_view kind = "IList")
{
    if (!IsValidIndex(list, index))
        Fail(kind, typeid(Item<List>), operation, detail);
    return Get(list, index);
}

inline constexpr std::string_view WhenEmpty = " but list.Count == 0.";

} // namespace detail

decltype(auto) First(auto&& list)
{
    return detail::GetOrFail(list, 0, "First", detail::WhenEmpty);
}
decltype(auto) Last(auto&& list)
{
    return detail::GetOrFail(list, LastIndex(list), "Last", detail::WhenEmpty);
}
/// Counting back from the last.
decltype(auto) Last(auto&& list, int lastIndex)
{
    return detail::GetOrFail(list, lastIndex < 0 ? -1 : LastIndex(list) - lastIndex, "Last", " error");
}
decltype(auto) NearLast(auto&& list)
{
    return detail::GetOrFail(list, NearLastIndex(list), "Last", " but list.Count < 2.");
}

template <class List>
Item<List> TryGet(const List& list, int index, Item<List> defaultItem = {})
{
    return IsValidIndex(list, index) ? Get(list, index) : defaultItem;
}
auto TryFirst(const auto& list)
{
    return TryGet(list, 0);
}
decltype(auto) TryGetNotNullOrDefaultIndex(auto&& list, int index, int defaultIndex)
{
    return Get(list, IsValidIndex(list, index) && !IsMissing(Get(list, index)) ? index : defaultIndex);
}

/// An empty list is logged, and gives the default value.
auto GetClamp(const auto& list, int index)
{
    if (IsEmpty(list))
        Log::Error(fmt::format("Calling List.GetClamp({}) but list is empty", index));
    return TryGet(list, GetClampIndex(list, index));
}
/// Also logs an index that had to be clamped.
auto GetClampWithWarning(const auto& list, int index)
{
    if (IsEmpty(list))
        Log::Error(fmt::format("Calling List.GetClampWithWarning({}) but list is empty", index));
    else if (!IsValidIndex(list, index))
        Log::Error(fmt::format("Calling List.GetClampWithWarning({}) but list.Size(): {}", index, Count(list)));
    return TryGet(list, GetClampIndex(list, index));
}

/// From 0 for the first element to 1 for the last. An empty list gives the default value.
auto GetAsPercent(const auto& list, float percent)
{
    return TryGet(list, RoundToInt(Clamp01(percent) * static_cast<float>(LastIndex(list))));
}

/// Grows the list until it has that index.
template <class T>
decltype(auto) GetOrNew(std::vector<T>& list, int index)
{
    if (index >= Count(list))
        list.resize(static_cast<std::size_t>(index) + 1);
    return detail::GetOrFail(list, index, "GetOrCreate", "", "List");
}

/// 0 for an empty list.
int RandomIndex(const auto& list)
{
    return quorvel::Random().Range(0, Count(list));
}
decltype(auto) Random(auto&& list, int& randomizedId)
{
    randomizedId = RandomIndex(list);
    return detail::GetOrFail(list, randomizedId, "Random", detail::WhenEmpty);
}
decltype(auto) Random(auto&& list)
{
    int index = 0;
    return Random(list, index);
}

/// Moves the cursor on. From any place outside the list it starts again at the first element.
decltype(auto) Next(auto& list, int& i)
{
    i = i >= -1 && i < LastIndex(list) ? i + 1 : 0;
    return Get(list, i);
}
/// Moves the cursor back. From any place outside the list it starts again at the last element.
decltype(auto) Prev(auto& list, int& i)
{
    i = i > 0 && i <= Count(list) ? i - 1 : LastIndex(list);
    return Get(list, i);
}

/// Past one end it lands on the other, however far it went. An empty list is logged and changes nothing.
int ProceedIndex(const auto& list, int index, int delta)
{
    return detail::ProceedIndex(Count(list), index, delta);
}
int NextIndex(const auto& list, int index)
{
    return ProceedIndex(list, index, 1);
}
int PrevIndex(const auto& list, int index)
{
    return ProceedIndex(list, index, -1);
}

void NextItem(const auto& list, int& index, int deltaIndex, auto& item)
{
    index = ProceedIndex(list, index, deltaIndex);
    item = Get(list, index);
}
void NextItem(const auto& list, int& index, auto& item)
{
    NextItem(list, index, 1, item);
}
void PrevItem(const auto& list, int& index, auto& item)
{
    NextItem(list, index, -1, item);
}

/// "+1", "-3", "0"
std::string toStringWithPlusOrMinus(auto number)
{
    return (number > 0 ? "+" : "") + ToText(number);
}

} // namespace quorvel::CustomUtils::ListUtils
