#pragma once

#include "utils/collections/ListEditing.h"

/// New lists from old ones, which stay as they are. A std::vector serves as both list and array.
namespace quorvel::CustomUtils::ListUtils {

/// With one function: one that answers bool filters, any other converts. With two or three, the first converts and
/// the others filter before and after it.
template <class Converter, class InputCondition, class OutputCondition = Always>
auto ToList(auto&& sequence, Converter converter, InputCondition inputCondition, OutputCondition outputCondition = {})
{
    return detail::Snapshot(IteratingAs(sequence, converter, inputCondition, outputCondition));
}
template <class Sequence, class Function = Always>
auto ToList(Sequence&& sequence, Function function = {})
{
    if constexpr (std::same_as<Converted<Sequence, Function>, bool>)
        return ToList(sequence, std::identity{}, function);
    else
        return ToList(sequence, function, Always{});
}
auto ToArray(auto&& collection, auto... functions)
{
    return ToList(collection, functions...);
}

auto Copy(const auto& collection)
{
    return collection;
}
auto CopyInReversed(auto list)
{
    std::ranges::reverse(list);
    return list;
}

namespace detail {

auto Edited(const auto& array, auto edit)
{
    auto list = Snapshot(array);
    edit(list);
    return list;
}

} // namespace detail

auto AddParams_AsNewArray(const auto& array, const auto&... values)
{
    return detail::Edited(array, [&](auto& list) { AddParams(list, values...); });
}
template <class Array>
auto Add_AsNewArray(const Array& array, const Item<Array>& item)
{
    return AddParams_AsNewArray(array, item);
}
auto AddNItems_AsNewArray(const auto& array, int n, auto itemCreator)
{
    return detail::Edited(array, [&](auto& list) { AddNElements(list, n, itemCreator); });
}
template <class Array>
auto AddNItems_AsNewArray(const Array& array, int n)
{
    return AddNItems_AsNewArray(array, n, [] { return Item<Array>{}; });
}
auto AddRange_AsNewArray(const auto& array, const auto& other)
{
    return detail::Edited(array, [&](auto& list) { AddRange2(list, other); });
}
auto TryAddRange_AsNewArray(const auto& array, const auto& other)
{
    return detail::Edited(array, [&](auto& list) { TryAddRange(list, other); });
}

/// An empty array stays empty.
auto RemoveFirst_AsNewArray(const auto& array)
{
    return detail::Edited(array, [](auto& list) { list.erase(list.begin(), list.begin() + !list.empty()); });
}
auto RemoveParams_AsNewArray(const auto& array, const auto&... values)
{
    return detail::Edited(array, [&](auto& list) { RemoveParams(list, values...); });
}
/// Takes what RemoveWhere_Self does.
auto RemoveWhere_AsNewList(const auto& array, const auto&... which)
{
    return detail::Edited(array, [&](auto& list) { RemoveWhere_Self(list, which...); });
}
auto RemoveWhere_AsNewArray(const auto& array, const auto&... which)
{
    return RemoveWhere_AsNewList(array, which...);
}

/// Groups of `nElements` in a row; the last may be smaller.
template <class Sequence>
std::vector<std::vector<Item<Sequence>>> Splits(const Sequence& sequence, int nElements)
{
    std::vector<std::vector<Item<Sequence>>> groups;
    for (const auto& item : sequence) {
        if (groups.empty())
            groups.emplace_back();
        if (Count(groups.back()) == nElements)
            groups.emplace_back();
        groups.back().push_back(item);
    }
    return groups;
}
auto Splits_BadPerformance(const auto& array, int nElements)
{
    return Splits(array, nElements);
}

/// Returns what it was given.
template <class Sequence>
Sequence ForEach(Sequence&& sequence, auto action)
{
    for (auto&& item : sequence)
        action(item);
    return std::forward<Sequence>(sequence);
}
auto& ForEach2(auto& list, auto action)
{
    return ForEach(list, action);
}

} // namespace quorvel::CustomUtils::ListUtils
