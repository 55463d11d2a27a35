#pragma once

#include "utils/collections/ItemWrappers.h"
#include "utils/values/OtherUtils.h"

/// Searching. Each search stops at the element that decides it. Where one hands out an element, that is the default
/// value when there is none.
namespace quorvel::CustomUtils::ListUtils {

namespace detail {

template <class Sequence>
bool HandOutFirst(const Sequence& sequence, auto condition, Item<Sequence>& result)
{
    const auto found = std::ranges::find_if(sequence, condition);
    const bool isFound = found != std::ranges::end(sequence);
    result = isFound ? *found : Item<Sequence>{};
    return isFound;
}

/// The first of the best keys wins.
int BestIndex(const auto& list, auto toKey, auto isBetter)
{
    int best = -1;
    float bestKey = 0;
    for (int index = 0; index < Count(list); ++index) {
        const auto key = static_cast<float>(std::invoke(toKey, Get(list, index)));
        if (best < 0 || isBetter(key, bestKey))
            std::tie(best, bestKey) = std::pair(index, key);
    }
    return best;
}

} // namespace detail

template <class List>
bool Contains(const List& list, const Item<List>& element)
{
    return std::ranges::find(list, element) != std::ranges::end(list);
}
template <class List>
bool NotContains(const List& list, const Item<List>& element)
{
    return !Contains(list, element);
}

/// Asks `containsFunc(item, element)`.
bool ContainsCustom(const auto& list, const auto& element, auto containsFunc)
{
    return std::ranges::any_of(list, [&](const auto& item) { return containsFunc(item, element); });
}
bool NotContainsCustom(const auto& list, const auto& element, auto containsFunc)
{
    return !ContainsCustom(list, element, containsFunc);
}

/// A condition that throws is logged, and counts as not found.
bool ContainsWhere(const auto& sequence, auto condition)
{
    try {
        return std::ranges::any_of(sequence, condition);
    } catch (const std::exception& error) {
        Log::Error("list.ContainsWhere failed: " + ToText(error));
        return false;
    }
}
bool ContainsWhere(const auto& sequence, auto condition, auto& itemResult)
{
    return detail::HandOutFirst(sequence, condition, itemResult);
}
bool NotContainsWhere(const auto& list, auto condition)
{
    return !ContainsWhere(list, condition);
}

/// Whether the list holds some element of `other`.
template <class List>
bool ContainsAny(const List& list, const auto& other, Item<List>& itemContained)
{
    return detail::HandOutFirst(
        other, [&](const auto& item) { return Contains(list, item); }, itemContained);
}
bool ContainsAny(const auto& list, const auto& other)
{
    return std::ranges::any_of(other, [&](const auto& item) { return Contains(list, item); });
}
/// Whether the list lacks some element of `other`: not the opposite of ContainsAny.
template <class List>
bool NotContainsAny(const List& list, const auto& other, Item<List>& itemNotContained)
{
    return detail::HandOutFirst(
        other, [&](const auto& item) { return NotContains(list, item); }, itemNotContained);
}
bool NotContainsAny(const auto& list, const auto& other)
{
    return std::ranges::any_of(other, [&](const auto& item) { return NotContains(list, item); });
}

bool AllMatchCondition(const auto& sequence, auto condition)
{
    return std::ranges::all_of(sequence, condition);
}
int CountIf(const auto& sequence, auto condition)
{
    return static_cast<int>(std::ranges::count_if(sequence, condition));
}

/// -1 when there is none.
int GetIndexWhere(const auto& list, auto condition)
{
    const auto found = std::ranges::find_if(list, condition);
    return found != std::ranges::end(list) ? static_cast<int>(found - std::ranges::begin(list)) : -1;
}
template <class Sequence>
Item<Sequence> GetFirstWhere(const Sequence& sequence, auto condition, Item<Sequence> itemDefault = {})
{
    const auto found = std::ranges::find_if(sequence, condition);
    return found != std::ranges::end(sequence) ? *found : itemDefault;
}

/// The two functions take (element) or (index, element). `failedResponse` hears of each element that is left out.
template <class List, class Response = Always>
std::vector<Item<List>> GetWhere(const List& list, auto condition, Response failedResponse = {})
{
    std::vector<Item<List>> passed;
    for (const auto& item : ItemWrappers(list)) {
        const auto ask = [&](auto& function) {
            if constexpr (std::is_invocable_v<decltype(function), const Item<List>&>)
                return std::invoke(function, item.v);
            else
                return function(item.i, item.v);
        };
        if (ask(condition))
            passed.push_back(item.v);
        else
            ask(failedResponse);
    }
    return passed;
}
template <class List>
std::vector<Item<List>> GetWhereItemWrapper(const List& list, auto condition)
{
    std::vector<Item<List>> passed;
    for (const auto& item : ItemWrappers(list)) {
        if (condition(item))
            passed.push_back(item.v);
    }
    return passed;
}

bool EqualsList(const auto& thisList, const auto& otherList)
{
    return std::ranges::equal(thisList, otherList,
                              [](const auto& a, const auto& b) { return OtherUtils::equals(a, b); });
}

// Of equal keys the first wins. An empty list gives -1, or the default value.
int MaxIndex(const auto& list, auto toKey)
{
    return detail::BestIndex(list, toKey, std::greater{});
}
int MinIndex(const auto& list, auto toKey)
{
    return detail::BestIndex(list, toKey, std::less{});
}
auto Max(const auto& list, auto toKey)
{
    return TryGet(list, MaxIndex(list, toKey));
}
auto Min(const auto& list, auto toKey)
{
    return TryGet(list, MinIndex(list, toKey));
}

/// Of the type that the key has.
template <class Sequence, class ToNumber = std::identity>
auto Total(const Sequence& sequence, ToNumber toNumber = {})
{
    Converted<const Sequence, ToNumber> total{};
    for (const auto& item : sequence)
        total += std::invoke(toNumber, item);
    return total;
}
template <class ToNumber = std::identity>
auto Sum(const auto& sequence, ToNumber toNumber = {})
{
    return Total(sequence, toNumber);
}

} // namespace quorvel::CustomUtils::ListUtils
