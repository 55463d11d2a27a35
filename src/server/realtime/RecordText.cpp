#include "server/realtime/RecordText.h"

#include "engine/text/Utf8.h"

#include <span>
#include <vector>

namespace quorvel::server::realtime {
namespace {

constexpr std::size_t None = std::string_view::npos;

std::size_t SkipSpace(std::string_view text, std::size_t at)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

/// The end of the string that starts at `at` (its opening quote), or None.
std::size_t StringEnd(std::string_view text, std::size_t at)
{
    for (std::size_t next = at + 1;;) {
        next = text.find_first_of("\"\\", next);
        if (next == None)
            return None;
        if (text[next] == '"')
            return next + 1;
        next += 2;
    }
}

/// The end of the value that starts at `at`, or None when the text breaks off there.
std::size_t ValueEnd(std::string_view text, std::size_t at)
{
    if (at >= text.size())
        return None;
    const char first = text[at];
    if (first == '"')
        return StringEnd(text, at);
    if (first == '{' || first == '[') {
        int depth = 0;
        for (std::size_t next = at;;) {
            next = text.find_first_of("\"{}[]", next);
            if (next == None)
                return None;
            const char c = text[next];
            if (c == '"') {
                if ((next = StringEnd(text, next)) == None)
                    return None;
                continue;
            }
            depth += c == '{' || c == '[' ? 1 : -1;
            ++next;
            if (depth == 0)
                return next;
        }
    }
    std::size_t end = at;
    while (end < text.size() && std::string_view(",}] \t\n\r").find(text[end]) == None)
        ++end;
    return end == at ? None : end;
}

struct Member {
    std::size_t keyStart;
    std::size_t valueStart;
    std::size_t valueEnd;
};

/// The members of the map that `text` holds whole, in order; nothing when it is not a map, or is broken.
std::optional<std::vector<Member>> MembersOf(std::string_view text)
{
    std::size_t at = SkipSpace(text, 0);
    if (at >= text.size() || text[at] != '{')
        return std::nullopt;
    std::vector<Member> members;
    at = SkipSpace(text, at + 1);
    if (at < text.size() && text[at] == '}')
        return SkipSpace(text, at + 1) == text.size() ? std::optional(members) : std::nullopt;
    for (;;) {
        if (at >= text.size() || text[at] != '"')
            return std::nullopt;
        const std::size_t keyEnd = StringEnd(text, at);
        if (keyEnd == None)
            return std::nullopt;
        std::size_t colon = SkipSpace(text, keyEnd);
        if (colon >= text.size() || text[colon] != ':')
            return std::nullopt;
        const std::size_t valueStart = SkipSpace(text, colon + 1);
        const std::size_t valueEnd = ValueEnd(text, valueStart);
        if (valueEnd == None)
            return std::nullopt;
        members.push_back({at, valueStart, valueEnd});
        at = SkipSpace(text, valueEnd);
        if (at < text.size() && text[at] == ',') {
            at = SkipSpace(text, at + 1);
            continue;
        }
        if (at < text.size() && text[at] == '}' && SkipSpace(text, at + 1) == text.size())
            return members;
        return std::nullopt;
    }
}

/// Whether the key's text, quotes and all, stands for `key`; nothing when the text is broken.
std::optional<bool> KeyIs(std::string_view quoted, std::string_view key)
{
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    if (inner.find('\\') == None)
        return inner == key;
    const Result<Json> decoded = Json::Parse(quoted);
    if (!decoded || !decoded->AsText())
        return std::nullopt;
    return *decoded->AsText() == key;
}

std::string KeyText(std::string_view key)
{
    return Json(std::string(key)).Dump();
}

/// The node's new text below `node` (nothing when it is missing), or "" for null; nothing when it cannot be made here.
std::optional<std::string> Spliced(std::optional<std::string_view> node, std::span<const std::string> keys,
                                   const Json& value)
{
    if (keys.empty())
        return value.IsNull() ? std::string() : value.Dump();
    const std::string& key = keys.front();
    const std::optional<std::vector<Member>> members = node ? MembersOf(*node) : std::nullopt;
    if (!members) {
        // An array turns into a map of its places, which only the value read through can tell.
        if (node) {
            const std::size_t first = SkipSpace(*node, 0);
            if (first >= node->size() || (*node)[first] == '[' || (*node)[first] == '{')
                return std::nullopt;
        }
        // Nothing, or a value that is no map: a map is made in its place.
        std::optional<std::string> child = Spliced(std::nullopt, keys.subspan(1), value);
        if (!child || child->empty())
            return child;
        return "{" + KeyText(key) + ":" + *child + "}";
    }
    const std::string_view text = *node;
    for (std::size_t at = 0; at < members->size(); ++at) {
        const Member& member = (*members)[at];
        const std::size_t keyEnd = StringEnd(text, member.keyStart);
        const std::optional<bool> same = KeyIs(text.substr(member.keyStart, keyEnd - member.keyStart), key);
        if (!same)
            return std::nullopt;
        if (!*same)
            continue;
        const std::optional<std::string> child =
            Spliced(text.substr(member.valueStart, member.valueEnd - member.valueStart), keys.subspan(1), value);
        if (!child)
            return std::nullopt;
        if (!child->empty())
            return std::string(text.substr(0, member.valueStart)) + *child + std::string(text.substr(member.valueEnd));
        // The member goes, and the map with it when it was the last.
        if (members->size() == 1)
            return std::string();
        const auto [from, to] = at + 1 < members->size() ? std::pair(member.keyStart, (*members)[at + 1].keyStart)
                                                         : std::pair((*members)[at - 1].valueEnd, member.valueEnd);
        return std::string(text.substr(0, from)) + std::string(text.substr(to));
    }
    const std::optional<std::string> child = Spliced(std::nullopt, keys.subspan(1), value);
    if (!child)
        return std::nullopt;
    if (child->empty())
        return members->empty() ? std::string() : std::string(text);
    const std::size_t close = text.find_last_of('}');
    return std::string(text.substr(0, close)) + (members->empty() ? "" : ",") + KeyText(key) + ":" + *child +
           std::string(text.substr(close));
}

} // namespace

std::optional<std::string> WithTextAt(std::string_view text, const wire::realtime::Path& at, const Json& value)
{
    // A key that is not well formed is mended as it is written, and would not be found as it stands.
    for (const std::string& key : at.Keys())
        if (!IsWellFormedUtf8(key))
            return std::nullopt;
    return Spliced(text, at.Keys(), value);
}

std::optional<std::string_view> MemberText(std::string_view text, std::string_view key)
{
    const std::optional<std::vector<Member>> members = MembersOf(text);
    if (!members)
        return std::nullopt;
    for (const Member& member : *members) {
        const std::size_t keyEnd = StringEnd(text, member.keyStart);
        const std::optional<bool> same = KeyIs(text.substr(member.keyStart, keyEnd - member.keyStart), key);
        if (!same)
            return std::nullopt;
        if (*same)
            return text.substr(member.valueStart, member.valueEnd - member.valueStart);
    }
    return std::nullopt;
}

} // namespace quorvel::server::realtime
