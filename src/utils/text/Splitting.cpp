/*
 * Cuts texts into owned pieces, by a separator or by a number of characters. The optional variants
 * build on the plain split and only pad its result.
 */
#include "utils/text/Splitting.h"

#include "utils/text/StringUtils.h"

#include <stdexcept>

namespace quorvel::CustomUtils::StringUtils {

std::string RemoveSpaces(std::string_view text)
{
    return RemoveText(text, " ", true);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    // An empty separator is found at 0 every time and would loop without end, hence the check
    // first.
    for (std::size_t end = 0; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    // What follows the last separator is a piece too: "a,b," ends with an empty one.
    pieces.emplace_back(text);
    return pieces;
}

std::vector<Piece> SplitOrNull(std::string_view text, std::string_view separator, int minN)
{
    const auto found = Split(text, separator);
    std::vector<Piece> pieces(found.begin(), found.end());
    if (std::ssize(pieces) < minN)
        pieces.resize(static_cast<std::size_t>(minN));
    return pieces;
}

std::vector<Piece> SplitOrNull(std::string_view text, char separator, int minN)
{
    return SplitOrNull(text, {&separator, 1}, minN);
}

std::vector<std::string> SplitWithNChar(std::string_view text, int nChar)
{
    if (nChar < 1)
        throw std::invalid_argument("A chunk must have at least one character.");
    std::vector<std::string> chunks;
    // Seven characters in threes give two chunks and a rest of one. Left counts characters, but
    // the cut uses the chunk's size in bytes.
    for (int whole = Length(text) / nChar; whole > 0; --whole)
        text.remove_prefix(chunks.emplace_back(Left(text, nChar)).size());
    chunks.emplace_back(text);
    return chunks;
}

} // namespace quorvel::CustomUtils::StringUtils
