/*
 * Turns sequences into text, either joined on one line or logged with one line per element. The
 * ToOneLineString overload that takes a converter does the joining; the other picks a converter
 * and treats a text as a sequence of characters. Print and PrintLine write to the info log and
 * return the list they were given, so they can sit inside a longer expression.
 */
#pragma once

#include "utils/collections/ListAccess.h"
#include "utils/logging/LogUtils.h"
#include "utils/text/StringUtils.h"

/// Lists as text, and in the log.
namespace quorvel::CustomUtils::ListUtils {

/// "(1,2,3)". Empty texts leave no trace until something has been written.
template <class Sequence, std::invocable<const Item<Sequence>&> ToString, class Condition = Always>
std::string ToOneLineString(Sequence&& sequence, ToString toString, std::string_view splitter = ",",
                            std::string_view head = {}, std::string_view end = {}, Condition condition = {})
{
    // Joined apart from `head`, so that the head does not count as text already written and draw a
    // splitter before the first item. An empty sequence still gives head and end, such as "()".
    std::string items;
    for (const auto& item : sequence) {
        if (condition(item))
            StringUtils::AppendCustom(items, ToText(std::invoke(toString, item)), splitter);
    }
    return fmt::format("{}{}{}", head, items, end);
}

/// Of a text, the elements are its characters.
template <class Sequence>
std::string ToOneLineString(Sequence&& sequence, std::string_view splitter = ",", std::string_view head = {},
                            std::string_view end = {})
{
    if constexpr (std::is_convertible_v<Sequence, std::string_view>) {
        // Drops empty chunks, so an empty text yields only head and end.
        const auto isCharacter = [](const std::string& chunk) { return !chunk.empty(); };
        return ToOneLineString(StringUtils::SplitWithNChar(sequence, 1), OwnText{}, splitter, head, end, isCharacter);
    } else {
        return ToOneLineString(sequence, OwnText{}, splitter, head, end);
    }
}

inline std::string defaultLogString(const std::string& text)
{
    return "[List] " + text;
}

/// A header, then a line for each element.
template <class List, class ToString = OwnText>
const List& Print(const List& list, const LogUtils::LineBuilder& logString, std::string_view extraLabel = {},
                  ToString toString = {})
{
    Log::Info(logString(fmt::format("------------ {}: size: {}: {}: ------------",
                                    detail::Label("IList", typeid(Item<List>)), Count(list), extraLabel)));
    // Lines are numbered from 0, as the list is indexed. `toString` is called directly here, so
    // unlike in ToOneLineString it cannot be a pointer to a member.
    for (int index = 0; const auto& item : list)
        Log::Info(logString(fmt::format("{}: {}", index++, ToText(toString(item)))));
    return list;
}
template <class ToString = OwnText>
const auto& Print(const auto& list, std::string_view extraLabel = {}, ToString toString = {})
{
    return Print(list, defaultLogString, extraLabel, toString);
}
/// Without the "[List] " in front of each line.
const auto& Print(const auto& list, Color, std::string_view extraLabel = {})
{
    return Print(list, OwnText{}, extraLabel);
}

/// "label: IList<int>: 1,2,3"
template <class List>
const List& PrintLine(const List& list, std::string extraLabel = {})
{
    // The label is taken by value because it is extended here. With an empty label the line starts
    // at the type: "IList<int>: 1,2,3".
    StringUtils::AppendCustom(extraLabel, detail::Label("IList", typeid(Item<List>)), ": ");
    Log::Info(extraLabel + ": " + ToOneLineString(list));
    return list;
}
const auto& PrintLine(const auto& list, Color, std::string extraLabel = {})
{
    return PrintLine(list, std::move(extraLabel));
}

} // namespace quorvel::CustomUtils::ListUtils
