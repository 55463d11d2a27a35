#pragma once

#include "utils/collections/Iterables.h"

// Walks that hand out a copy of each element together with its index:
//
//     for (auto& item : ListUtils::ItemWrappers(rows))
//         item.v->ShowDivider(item.HaveNext());

namespace quorvel::CustomUtils {

/// What a wrapper can ask. The answers are for where the walk stands now, so ask the wrapper just yielded.
template <class Iterable>
struct WalkPlace {
    Iterable* iterable;
    int i;

    int Size() const { return iterable->Size(); }
    bool IsFirst() const { return iterable->Passed() == 0; }
    bool IsLast() const { return iterable->Passed() == Size() - 1; }
    bool HaveNext() const { return iterable->Passed() < Size() - 1; }

    // For indexed lists only.

    /// The wrapper that the next step will yield, if any.
    auto Next() const { return iterable->Next(); }
    /// The walk goes on with the element that would have followed.
    void RemoveThisElement() const { iterable->RemoveThisElement(); }

protected:
    static std::string TextOf(const auto& element) { return IsMissing(element) ? "null" : ToText(element); }
};

template <class Iterable, class T>
struct ItemWrapper : WalkPlace<Iterable> {
    T v;

    /// Replaces the element in the list too.
    ItemWrapper& Set(T newItem)
    {
        v = std::move(newItem);
        this->iterable->Set(v);
        return *this;
    }
    std::string ToString() const { return fmt::format("{}:{}", this->i, this->TextOf(v)); }
};

template <class Iterable, class T1, class T2>
struct DoubleItemWrapper : WalkPlace<Iterable> {
    T1 v1;
    T2 v2;

    std::string ToString() const { return fmt::format("{}:{},{}", this->i, this->TextOf(v1), this->TextOf(v2)); }
};

namespace detail {

void EraseAt(auto& list, int index)
{
    ListUtils::Get(list, index);
    list.erase(list.begin() + index);
}

/// `Direction` is 1 or -1.
template <class List, int Direction>
class IndexedWalk
    : public OnePass<IndexedWalk<List, Direction>, ItemWrapper<IndexedWalk<List, Direction>, ListUtils::Item<List>>> {
public:
    using Wrapper = ItemWrapper<IndexedWalk, ListUtils::Item<List>>;

    explicit IndexedWalk(List& list) : list(list), i(Direction > 0 ? -1 : Size()) {}

    int Size() const { return ListUtils::Count(list); }
    int Passed() const { return Direction > 0 ? i : Size() - 1 - i; }

    std::optional<Wrapper> Step() { return WrapperAt(i += Direction); }
    std::optional<Wrapper> Next() { return WrapperAt(i + Direction); }

    void Set(const ListUtils::Item<List>& newItem) { ListUtils::Get(list, i) = newItem; }
    void RemoveThisElement()
    {
        EraseAt(list, i);
        if (Direction > 0)
            --i;
    }

private:
    std::optional<Wrapper> WrapperAt(int index)
    {
        if (Direction > 0 ? index >= Size() : index < 0)
            return std::nullopt;
        return Wrapper{{this, index}, ListUtils::Get(list, index)};
    }

    List& list;
    int i;
};

} // namespace detail

template <class List>
using ItemWrapperIterable = detail::IndexedWalk<List, 1>;
template <class List>
using ReversedItemWrapperIterable = detail::IndexedWalk<List, -1>;

/// Two lists side by side, as far as the shorter one went at the start.
template <class List1, class List2>
class DoubleItemWrapperIterable
    : public OnePass<
          DoubleItemWrapperIterable<List1, List2>,
          DoubleItemWrapper<DoubleItemWrapperIterable<List1, List2>, ListUtils::Item<List1>, ListUtils::Item<List2>>> {
public:
    using Wrapper = DoubleItemWrapper<DoubleItemWrapperIterable, ListUtils::Item<List1>, ListUtils::Item<List2>>;

    DoubleItemWrapperIterable(List1& list1, List2& list2)
        : list1(list1), list2(list2), count(std::min(ListUtils::Count(list1), ListUtils::Count(list2)))
    {}

    int Size() const { return count; }
    int Passed() const { return i; }

    std::optional<Wrapper> Step() { return WrapperAt(++i); }
    std::optional<Wrapper> Next() { return WrapperAt(i + 1); }

    void RemoveThisElement()
    {
        detail::EraseAt(list1, i);
        detail::EraseAt(list2, i);
        --i;
        --count;
    }

private:
    std::optional<Wrapper> WrapperAt(int index)
    {
        if (index >= count)
            return std::nullopt;
        return Wrapper{{this, index}, ListUtils::Get(list1, index), ListUtils::Get(list2, index)};
    }

    List1& list1;
    List2& list2;
    int count;
    int i = -1;
};

/// For a set or a map, which must not change meanwhile. A second loop starts over, with the indexes counting on.
template <class Collection>
class CollectionItemWrapperIterable
    : public OnePass<CollectionItemWrapperIterable<Collection>,
                     ItemWrapper<CollectionItemWrapperIterable<Collection>, ListUtils::Item<Collection>>> {
public:
    using Wrapper = ItemWrapper<CollectionItemWrapperIterable, ListUtils::Item<Collection>>;

    explicit CollectionItemWrapperIterable(Collection& collection) : collection(collection) {}

    auto begin()
    {
        next = std::ranges::begin(collection);
        return CollectionItemWrapperIterable::OnePass::begin();
    }

    int Size() const { return ListUtils::Count(collection); }
    int Passed() const { return i; }

    std::optional<Wrapper> Step()
    {
        if (next == std::ranges::end(collection))
            return std::nullopt;
        return Wrapper{{this, ++i}, *next++};
    }

private:
    Collection& collection;
    std::ranges::iterator_t<Collection> next;
    int i = -1;
};

namespace ListUtils {

template <class Collection>
auto ItemWrappers(Collection& collection)
{
    if constexpr (std::ranges::random_access_range<Collection>)
        return ItemWrapperIterable<Collection>(collection);
    else
        return CollectionItemWrapperIterable<Collection>(collection);
}
template <class List>
auto ReversedItemWrappers(List& list)
{
    return ReversedItemWrapperIterable<List>(list);
}
auto ItemWrappersWith(auto& list1, auto& list2)
{
    return DoubleItemWrapperIterable(list1, list2);
}

} // namespace ListUtils
} // namespace quorvel::CustomUtils
