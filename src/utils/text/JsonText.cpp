/*
 * Spreads compact JSON over lines indented by four spaces a level. IndentJson cuts one token at a
 * time off the front with FirstToken, and breaks the line after an opening bracket or a comma and
 * before a closing bracket.
 */
#include "utils/text/JsonText.h"

namespace quorvel::CustomUtils::StringUtils {
namespace {

/// A whole quoted text, an empty container, or else one character.
std::string_view FirstToken(std::string_view json)
{
    if (json.starts_with("{}") || json.starts_with("[]"))
        return json.substr(0, 2);
    std::size_t last = 0;
    if (json.starts_with('"')) {
        // A backslash skips the character after it, so an escaped quote does not end the text. An
        // unterminated text may push `last` past the end, which substr clamps.
        for (last = 1; last < json.size() && json[last] != '"';)
            last += json[last] == '\\' ? 2 : 1;
    }
    return json.substr(0, last + 1);
}

} // namespace

std::string IndentJson(std::string_view compact)
{
    std::string text;
    int depth = 0;
    // Surplus closing brackets make the depth negative, and without the clamp the cast would turn
    // that into a huge count.
    const auto breakLine = [&] { text.append("\n").append(static_cast<std::size_t>(std::max(depth, 0)) * 4, ' '); };
    while (!compact.empty()) {
        const std::string_view token = FirstToken(compact);
        compact.remove_prefix(token.size());
        const bool opens = token == "{" || token == "[";
        const bool closes = token == "}" || token == "]";
        // The depth changes before any break, so a closing bracket lines up with the line that
        // opened it.
        depth += opens - closes;
        if (closes)
            breakLine();
        text += token == ":" ? ": " : token;
        if (opens || token == ",")
            breakLine();
    }
    return text;
}

} // namespace quorvel::CustomUtils::StringUtils
