#pragma once

#include "utils/collections/ListEditing.h"

#include <memory>

namespace quorvel::CustomUtils {

/// A sequence of shared lists, which it tells apart by identity and not by content. A slot may hold no list.
template <class T>
class ListList {
public:
    using List = std::shared_ptr<std::vector<T>>;

    static ListList FromLists(const std::vector<List>& lists) { return ListList().AddRange(lists); }

    ListList& Add(List list)
    {
        lists.push_back(std::move(list));
        return *this;
    }
    ListList& AddRange(const std::vector<List>& more)
    {
        ListUtils::AddRange2(lists, more);
        return *this;
    }

    bool Contains(const List& list) const { return ListUtils::Contains(lists, list); }

    /// The first slot that holds it. False when there is none.
    bool Remove(const List& list)
    {
        const std::size_t before = lists.size();
        return ListUtils::Remove2(lists, list).size() < before;
    }
    ListList& Remove2(const List& list)
    {
        Remove(list);
        return *this;
    }
    ListList& Clear()
    {
        lists.clear();
        return *this;
    }

    List& operator[](int index) { return ListUtils::Get(lists, index); }
    const List& operator[](int index) const { return ListUtils::Get(lists, index); }

    /// Goes by index, so a walk sees what is added and removed meanwhile.
    struct Iterator {
        const ListList* Owner;
        int Index = 0;

        List operator*() const { return (*Owner)[Index]; }
        void operator++() { ++Index; }
        bool operator==(std::default_sentinel_t) const { return Index >= ListUtils::Count(Owner->lists); }
    };
    Iterator begin() const { return {this}; }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<List> lists;
};

namespace ListListExtensions {

template <class T>
ListList<T> ToListList(const std::vector<std::shared_ptr<std::vector<T>>>& lists)
{
    return ListList<T>::FromLists(lists);
}

} // namespace ListListExtensions
} // namespace quorvel::CustomUtils
