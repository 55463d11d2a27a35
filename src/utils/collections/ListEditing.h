/*
 * Adds, sets and removes elements of a caller's list through small templates built on a few basic
 * steps. Range additions all run through AddRangeWhere, which walks a Snapshot and asks its
 * condition just before each addition. RemoveAt2 erases by index and Remove2 by value, and the
 * other removers are largely built on these two. Functions that return the list can be chained,
 * while those that return an element give a value of its own, which later changes to the list do
 * not touch.
 */
#pragma once

#include "utils/collections/ListSearch.h"

/// Changing a list in place. Each returns the list, unless it is declared to return an element.
namespace quorvel::CustomUtils::ListUtils {

template <class List>
List& Add2(List& list, Item<List> element)
{
    list.push_back(std::move(element));
    return list;
}
template <class List>
Item<List> Add1(List& list, Item<List> element)
{
    // The reference from back() is copied into the return value, so it stays valid when the list
    // later reallocates.
    return Add2(list, std::move(element)).back();
}
template <class List>
void Push(List& list, Item<List> element)
{
    list.push_back(std::move(element));
}

template <class List>
List& AddFirst2(List& list, Item<List> element)
{
    list.insert(list.begin(), std::move(element));
    return list;
}
template <class List>
Item<List> AddFirst(List& list, Item<List> element)
{
    return AddFirst2(list, std::move(element)).front();
}

template <class List>
List& AddIf(List& list, bool condition, Item<List> item)
{
    return condition ? Add2(list, std::move(item)) : list;
}
/// Unless the list already holds it.
template <class List>
List& TryAdd(List& list, const Item<List>& element)
{
    return AddIf(list, NotContains(list, element), element);
}
template <class List>
List& TryAddIf(List& list, bool condition, const Item<List>& item)
{
    return condition ? TryAdd(list, item) : list;
}

auto& AddParams(auto& list, auto... elements)
{
    (list.push_back(std::move(elements)), ...);
    return list;
}

namespace detail {

/// A copy to walk, so that a sequence may be added to or taken from itself.
template <class Sequence>
std::vector<Item<Sequence>> Snapshot(Sequence&& sequence)
{
    std::vector<Item<Sequence>> items;
    for (auto&& item : sequence)
        items.push_back(item);
    return items;
}

} // namespace detail

auto& AddRangeWhere(auto& list, auto&& sequence, auto condition)
{
    // Adding can reallocate the list, which would break a walk over that same list, so the copy is
    // walked. The condition runs once per item, after the earlier items have gone in.
    for (const auto& item : detail::Snapshot(sequence))
        AddIf(list, condition(item), item);
    return list;
}
auto& AddRange2(auto& list, auto&& sequence)
{
    return AddRangeWhere(list, sequence, Always{});
}
/// A value that the sequence repeats is added once.
auto& AddRangeNotContains(auto& list, auto&& sequence)
{
    // Sees what this same call has added: list {1} with sequence {2, 2, 1} becomes {1, 2}.
    return AddRangeWhere(list, sequence, [&](const auto& item) { return NotContains(list, item); });
}
auto& TryAddRange(auto& list, auto&& sequence)
{
    return AddRangeNotContains(list, sequence);
}
template <class Converter = std::identity>
auto& AddList(auto& list, const auto& otherList, Converter convert = {})
{
    return AddRange2(list, IteratingAs(otherList, convert));
}
auto& AddNElements(auto& list, int n, auto itemCreator)
{
    // Zero or a negative n adds nothing. The creator runs anew for each slot.
    for (int made = 0; made < n; ++made)
        list.push_back(itemCreator());
    return list;
}

/// Fills the list up to that index with `defaultItem`. A negative index is logged and changes nothing.
template <class List>
List& SetOrCreate(List& list, int index, Item<List> item, Item<List> defaultItem = {})
{
    if (index < 0) {
        Log::Error("list.SetOrCreate but index < 0");
        return list;
    }
    // Resizes only a list that is too short, so nothing is cut off. Index 4 on two elements makes
    // five slots: 2 and 3 keep `defaultItem`, and 4 is overwritten below. Casting before the + 1
    // keeps the largest int from overflowing.
    if (index >= Count(list))
        list.resize(static_cast<std::size_t>(index) + 1, defaultItem);
    Get(list, index) = std::move(item);
    return list;
}
template <class List>
Item<List> SetOrCreate1(List& list, int index, Item<List> item, Item<List> defaultItem = {})
{
    // Passes a copy of `item`, which therefore still has its value for the return, even when a
    // negative index changed nothing.
    SetOrCreate(list, index, item, std::move(defaultItem));
    return item;
}

auto& RemoveAt2(auto& list, int index)
{
    CustomUtils::detail::EraseAt(list, index);
    return list;
}
template <class List>
Item<List> RemoveAt1(List& list, int index)
{
    // Moved out before the erase, because afterwards this index belongs to the next element or to
    // none.
    Item<List> element = std::move(Get(list, index));
    RemoveAt2(list, index);
    return element;
}

/// The first element that equals the item, if any.
template <class List>
List& Remove2(List& list, const Item<List>& item)
{
    // Only the first match goes: {1, 2, 1} without 1 is {2, 1}.
    if (const auto found = std::ranges::find(list, item); found != list.end())
        list.erase(found);
    return list;
}
// Values are taken by copy, so erasing one cannot disturb another that came from this list. A
// value given twice removes up to two equal elements.
auto& RemoveParams(auto& list, auto... values)
{
    (Remove2(list, values), ...);
    return list;
}
template <class List>
List& CheckTryAddOrRemove(List& list, const Item<List>& item, bool condition)
{
    return condition ? TryAdd(list, item) : Remove2(list, item);
}

template <class List>
Item<List> RemoveFirst(List& list)
{
    First(list);
    return RemoveAt1(list, 0);
}
auto& RemoveFirst2(auto& list)
{
    return RemoveAt2(list, 0);
}
template <class List>
Item<List> RemoveLast(List& list)
{
    Last(list);
    return RemoveAt1(list, LastIndex(list));
}
auto& RemoveLast2(auto& list)
{
    RemoveLast(list);
    return list;
}
template <class List>
Item<List> RemoveRandom(List& list)
{
    // Index 0 is absent only from an empty list, so this asks for an element before a random index
    // is drawn.
    detail::GetOrFail(list, 0, "RemoveRandom", " but Count == 0", "List");
    return RemoveAt1(list, RandomIndex(list));
}
template <class List>
Item<List> Pop(List& list)
{
    detail::GetOrFail(list, 0, "Pop", " but Count is 0", "List");
    return RemoveLast(list);
}
template <class List>
Item<List> Peek(const List& list)
{
    return detail::GetOrFail(list, LastIndex(list), "Peek", " but Count is 0.", "List");
}

auto& Clear2(auto& list)
{
    list.clear();
    return list;
}
auto& SetSizeIfBiggerThan(auto& list, int maxSize)
{
    // Cuts from the end: five elements with a `maxSize` of 3 lose the last two. A shorter list is
    // not padded.
    while (Count(list) > maxSize)
        RemoveAt2(list, LastIndex(list));
    return list;
}

template <class List, std::predicate<const Item<List>&> Condition>
List& RemoveWhere_Self(List& list, Condition canRemove)
{
    for (const auto& item : ItemWrappers(list)) {
        if (std::invoke(canRemove, item.v))
            item.RemoveThisElement();
    }
    return list;
}
/// Removes one equal element for each element of `other` that passes the condition.
template <class Condition = Always>
auto& RemoveWhere_Self(auto& list, const std::ranges::range auto& other, Condition removeCondition = {})
{
    // The copy lets a list be its own `other`. Repeats count: {1, 1, 2} minus {1} leaves {1, 2},
    // minus {1, 1} leaves {2}. The condition is asked only about items the list still holds.
    for (const auto& item : detail::Snapshot(other)) {
        if (Contains(list, item) && removeCondition(item))
            Remove2(list, item);
    }
    return list;
}

} // namespace quorvel::CustomUtils::ListUtils
