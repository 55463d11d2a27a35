#pragma once

#include "engine/core/Log.h"
#include "utils/values/Attempt.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::CustomUtils::StringUtils {

/// A piece that the text may have been too short for.
using Piece = std::optional<std::string>;

std::string RemoveSpaces(std::string_view text);

/// Cuts at every separator and keeps empty pieces, so there is always one. An empty separator cuts nothing.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

/// The pieces, filled up with missing ones to at least `minN`.
std::vector<Piece> SplitOrNull(std::string_view text, std::string_view separator, int minN);
std::vector<Piece> SplitOrNull(std::string_view text, char separator, int minN);

/// Hands out the first few pieces.
void Split(std::string_view text, std::string_view separator, Piece& first, std::same_as<Piece> auto&... further)
{
    auto pieces = SplitOrNull(text, separator, 1 + sizeof...(further));
    auto next = pieces.begin();
    for (Piece* piece : {&first, &further...})
        *piece = std::move(*next++);
}

/// Chunks of `nChar` characters and then the rest, which may be empty. Throws std::invalid_argument below 1.
std::vector<std::string> SplitWithNChar(std::string_view text, int nChar);

/// Converts the first two pieces. Throws std::out_of_range when there is only one.
auto SplitToKeyValuePair(std::string_view text, std::string_view separator, auto toKey, auto toValue)
{
    const auto pieces = Split(text, separator);
    return std::pair{toKey(pieces.at(0)), toValue(pieces.at(1))};
}

namespace detail {

/// Calls `take` with each piece of a list. If that throws, it logs `failure` and empties the result: a list is read
/// whole or not at all.
template <class Items>
Items ReadItems(std::string_view text, std::string_view splitter, bool removeSpaces, std::string_view failure,
                auto take)
{
    Items items;
    if (text.empty())
        return items;
    try {
        for (const std::string& piece : Split(removeSpaces ? RemoveSpaces(text) : text, splitter))
            take(items, piece);
        return items;
    } catch (const std::exception&) {
        Log::Error(failure);
        return {};
    }
}

} // namespace detail

/// Never throws: when the converter does, the list is empty and the failure is logged.
template <class Converter, class InputCondition = Always, class ItemCondition = Always>
auto SplitToList(std::string_view text, std::string_view splitter, Converter converter, bool removeSpaces = false,
                 bool skipEmpty = false, InputCondition inputCondition = {}, ItemCondition itemCondition = {})
{
    using Items = std::vector<std::decay_t<std::invoke_result_t<Converter&, const std::string&>>>;
    const auto take = [&](Items& items, const std::string& piece) {
        if ((skipEmpty && piece.empty()) || !inputCondition(piece))
            return;
        if (auto item = converter(piece); itemCondition(item))
            items.push_back(std::move(item));
    };
    return detail::ReadItems<Items>(text, splitter, removeSpaces, "SplitToList failed", take);
}

} // namespace quorvel::CustomUtils::StringUtils
