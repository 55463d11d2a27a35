#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quorvel {

/// A map that keeps its keys in the order they were added, with the standard maps' names. Look-up walks the entries,
/// which suits the tables of a save or a level; use an unordered map for thousands of keys.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> initial)
    {
        for (const auto& [key, value] : initial)
            (*this)[key] = value;
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    auto size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }

    auto find(const auto& key)
    {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    auto find(const auto& key) const
    {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    bool contains(const auto& key) const { return find(key) != end(); }

    Value& at(const auto& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
    const Value& at(const auto& key) const
    {
        const auto found = find(key);
        if (found == end())
            throw std::out_of_range("The given key was not present in the map.");
        return found->second;
    }

    Value& operator[](const Key& key)
    {
        const auto found = find(key);
        return found != end() ? found->second : entries.emplace_back(key, Value{}).second;
    }

    std::size_t erase(const Key& key)
    {
        return std::erase_if(entries, [&](const value_type& entry) { return entry.first == key; });
    }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> entries;
};

} // namespace quorvel
