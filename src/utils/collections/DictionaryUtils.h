#pragma once

#include "engine/data/OrderedMap.h"
#include "utils/collections/ListCopies.h"
#include "utils/text/StringUtils.h"

/// Works on OrderedMap and the standard maps. A key that can be missing (a pointer, a Ref, an optional) is logged and
/// skipped when it is. What writes returns the dictionary; what hands out a value gives the default one for none.
namespace quorvel::CustomUtils::DictionaryUtils {

template <class Map>
using Key = typename Map::key_type;
template <class Map>
using Value = typename Map::mapped_type;

namespace detail {

bool IsUsable(const auto& key, std::string_view complaint)
{
    if (IsMissing(key))
        Log::Error(complaint);
    return !IsMissing(key);
}

template <class Map>
Value<Map> Find(const Map& dictionary, const Key<Map>& key)
{
    const auto found = dictionary.find(key);
    return found != dictionary.end() ? found->second : Value<Map>{};
}

/// `toValue` is given the value already stored under the key.
template <class Map>
void Accumulate(Map& dictionary, const Key<Map>& key, const auto& item, auto toValue)
{
    if (IsUsable(key, "ToDictionary: a key is null."))
        dictionary[key] = toValue(Find(dictionary, key));
    else
        Log::Error("ToDictionary: item: " + ToText(item));
}

} // namespace detail

template <class Map>
Value<Map> TryGet(const Map& dictionary, const Key<Map>& key)
{
    return detail::IsUsable(key, "Dictionary.TryGet key null!") ? detail::Find(dictionary, key) : Value<Map>{};
}
template <class Map>
Value<Map> TryGet(const Map* dictionary, const Key<Map>& key)
{
    if (!dictionary)
        Log::Info("Calling dictionary.TryGet() but is null!");
    return dictionary ? TryGet(*dictionary, key) : Value<Map>{};
}

template <class Map>
bool ContainsKey(const Map& dictionary, const Key<Map>& key, Value<Map>& value)
{
    const bool contains = detail::IsUsable(key, "Dictionary.ContainsKey a key null!") && dictionary.contains(key);
    value = contains ? dictionary.at(key) : Value<Map>{};
    return contains;
}
template <class Map>
bool ContainsKeyAndValueNotNull(const Map& dictionary, const Key<Map>& key, Value<Map>& value)
{
    return ContainsKey(dictionary, key, value) && !IsMissing(value);
}
template <class Map>
bool NotContainsKey(const Map& dictionary, const Key<Map>& key)
{
    return !dictionary.contains(key);
}
/// Whether `keys` lists every key of the dictionary; not the other way round.
bool ContainsAllKeys(const auto& dictionary, const auto& keys)
{
    return std::ranges::all_of(dictionary, [&](const auto& entry) { return ListUtils::Contains(keys, entry.first); });
}
auto ToValueList(const auto& dictionary)
{
    return ListUtils::ToList(
        dictionary, [](const auto& entry) { return entry.second; }, Always{});
}

template <class Map>
Map& Put(Map& dictionary, const Key<Map>& key, Value<Map> value)
{
    if (detail::IsUsable(key, "Dictionary.put key null!"))
        dictionary[key] = std::move(value);
    return dictionary;
}
/// A key that is there keeps its value.
template <class Map>
Map& TryPut(Map& dictionary, const Key<Map>& key, Value<Map> value)
{
    return dictionary.contains(key) ? dictionary : Put(dictionary, key, std::move(value));
}
auto& PutDictionary(auto& dictionary, const auto& other, bool overriding = true)
{
    for (const auto& [key, value] : other)
        overriding ? Put(dictionary, key, value) : TryPut(dictionary, key, value);
    return dictionary;
}
template <class Map>
Map& PutParams(Map& dictionary, std::initializer_list<std::pair<Key<Map>, Value<Map>>> pairs)
{
    return PutDictionary(dictionary, pairs);
}
template <class Map>
bool RemoveKey(Map& dictionary, const Key<Map>& key, Value<Map>& value)
{
    value = detail::Find(dictionary, key);
    return dictionary.erase(key) > 0;
}

/// `toPair` gives an element's key and value; of a repeated key the last value holds.
template <class Sequence, std::predicate<const ListUtils::Item<Sequence>&> Condition = Always>
auto ToDictionary(const Sequence& sequence, auto toPair, Condition condition = {})
{
    using Pair = Converted<const Sequence, decltype(toPair)>;
    OrderedMap<std::decay_t<typename Pair::first_type>, typename Pair::second_type> dictionary;
    for (const auto& item : sequence) {
        if (!condition(item))
            continue;
        const Pair pair = toPair(item);
        detail::Accumulate(dictionary, pair.first, item, [&](const auto&) { return pair.second; });
    }
    return dictionary;
}
/// `ToDictionary<int>(items, toKey, add)`, where `add(element, valueSoFar)` gives a key's new value.
template <class V, class Sequence, std::invocable<const ListUtils::Item<Sequence>&, V> ToValue,
          class Condition = Always>
auto ToDictionary(const Sequence& sequence, auto toKey, ToValue toValue, Condition condition = {})
{
    OrderedMap<Converted<const Sequence, decltype(toKey)>, V> dictionary;
    for (const auto& item : sequence) {
        if (condition(item))
            detail::Accumulate(dictionary, std::invoke(toKey, item), item, [&](V old) { return toValue(item, old); });
    }
    return dictionary;
}

/// Reads "key:value,key:value" into values of type `V`. `toValue` takes the value's text and, if it likes, the value
/// so far. Never throws: one bad item empties the whole dictionary, and the failure is logged.
template <class V>
auto SplitToDictionary(std::string_view text, std::string_view splitter, std::string_view keyValueSplitter, auto toKey,
                       auto toValue, bool removeSpaces)
{
    using Map = OrderedMap<std::decay_t<decltype(toKey(std::string()))>, V>;
    const auto take = [&](Map& dictionary, const std::string& item) {
        if (item.empty())
            return;
        const auto parts = StringUtils::Split(item, keyValueSplitter);
        detail::Accumulate(dictionary, toKey(parts.at(0)), parts.at(0), [&](V old) -> V {
            if constexpr (std::invocable<decltype(toValue), std::string, V>)
                return toValue(parts.at(1), std::move(old));
            else
                return toValue(parts.at(1));
        });
    };
    return StringUtils::detail::ReadItems<Map>(text, splitter, removeSpaces, "SplitToDictionary failed", take);
}
OrderedMap<std::string, std::string> SplitToDictionaryStringString(std::string_view text, std::string_view splitter,
                                                                   std::string_view keyValueSplitter,
                                                                   bool removeSpaces);
/// "a:1, b:2"; of a repeated key the last value holds.
OrderedMap<std::string, std::string> ToStringStringDictionary(std::string_view text);
/// "a:1, b:2"; the values of a repeated key are added up.
OrderedMap<std::string, int> ToStringIntDictionary(std::string_view text);

template <class KeyText = OwnText, class ValueText = OwnText>
std::string ToOneLineStringDictionary(const auto& dictionary, std::string_view middleKV, std::string_view middleItem,
                                      KeyText keyText = {}, ValueText valueText = {})
{
    std::string line;
    for (const auto& [key, value] : dictionary)
        StringUtils::AppendCustom(line, ToText(keyText(key)).append(middleKV) + ToText(valueText(value)), middleItem);
    return line;
}
template <class KeyText = OwnText>
std::string ToOneLineStringKey(const auto& dictionary, std::string_view middle = ",", KeyText keyText = {})
{
    return ToOneLineStringDictionary(dictionary, "", middle, keyText, [](const auto&) { return ""; });
}
template <class ValueText = OwnText>
std::string ToOneLineStringValue(const auto& dictionary, std::string_view middle = ",", ValueText valueText = {})
{
    return ToOneLineStringDictionary(
        dictionary, "", middle, [](const auto&) { return ""; }, valueText);
}

} // namespace quorvel::CustomUtils::DictionaryUtils
