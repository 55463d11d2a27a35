/*
 * Searches, cuts, replaces and joins UTF-8 texts. Callers speak in character indexes while the
 * standard string functions speak in byte offsets, so OffsetOf converts on the way in and IndexAt
 * on the way out. Both walk the text from its start, so their cost grows with the position. Work
 * that needs no index, such as replacing, stays in bytes throughout.
 */
#include "utils/text/StringUtils.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel::CustomUtils::StringUtils {
namespace {

constexpr auto NotFound = std::string_view::npos;
constexpr std::string_view Digits = "0123456789";

bool StartsCharacter(char byte)
{
    // Bytes of the form 10xxxxxx continue a character; all others start one.
    return (byte & 0xC0) != 0x80;
}

/// The byte at which a character starts; the end of the text for an index past it.
std::size_t OffsetOf(std::string_view text, int index)
{
    // A zero or negative index skips the loop and gives 0, which callers rely on when they pass on
    // a computed length or a failed search.
    std::size_t offset = 0;
    for (; index > 0 && offset < text.size(); --index) {
        do
            ++offset;
        while (offset < text.size() && !StartsCharacter(text[offset]));
    }
    return offset;
}

int IndexAt(std::string_view text, std::size_t offset)
{
    return offset == NotFound ? -1 : Length(text.substr(0, offset));
}

// Hands the text back so that the check can sit inside the search call.
std::string_view Sought(std::string_view find)
{
    if (find.empty())
        throw std::invalid_argument("The text to search for must not be empty.");
    return find;
}

std::string ReplaceAt(std::string_view text, std::size_t offset, std::string_view find, std::string_view replace)
{
    std::string result(text);
    // std::string::replace would throw for npos, so a failed search returns the copy unchanged.
    return offset == NotFound ? result : result.replace(offset, find.size(), replace);
}

} // namespace

int Length(std::string_view text)
{
    // A text that begins in the middle of a character still begins with one.
    return text.empty() ? 0 : 1 + static_cast<int>(std::ranges::count_if(text.substr(1), StartsCharacter));
}

bool IsNullOrEmpty(std::optional<std::string_view> value)
{
    return !value || value->empty();
}

bool IsNotNullOrEmpty(std::optional<std::string_view> value)
{
    return !IsNullOrEmpty(value);
}

bool IsValidString(std::optional<std::string_view> value)
{
    return !IsNullOrEmpty(value);
}

bool NotContains(std::string_view text, std::string_view part)
{
    // An empty part counts as contained here and does not throw, unlike in Find.
    return text.find(part) == NotFound;
}

bool NotContains(std::string_view text, char character)
{
    return text.find(character) == NotFound;
}

bool ContainsAny(std::string_view text, std::string_view chars)
{
    // Decoded first, because different characters can share bytes and a search by bytes would
    // match those.
    return DecodeUtf8(text).find_first_of(DecodeUtf8(chars)) != NotFound;
}

bool ContainsLetters(std::string_view text, std::string_view letters)
{
    // True for an empty text, which has no character outside the set.
    return DecodeUtf8(text).find_first_not_of(DecodeUtf8(letters)) == NotFound;
}

bool IsValidIndex(std::string_view text, int index)
{
    return index >= 0 && index < Length(text);
}

std::string Left(std::string_view text, int length)
{
    return std::string(text.substr(0, OffsetOf(text, length)));
}

std::string Mid(std::string_view text, int fromIndex)
{
    return std::string(text.substr(OffsetOf(text, fromIndex)));
}

std::string Mid(std::string_view text, int fromIndex, int length)
{
    return Left(text.substr(OffsetOf(text, fromIndex)), length);
}

std::string Right(std::string_view text, int length)
{
    if (length < 0 || length > Length(text))
        throw std::out_of_range("The length must lie within the text.");
    return Mid(text, Length(text) - length);
}

std::string MidBetweenIndex(std::string_view text, int startIndex, int endIndex)
{
    // Indexes 1 and 4 in "abcdef" give Mid(2, 2), "cd". Neighbouring or reversed indexes give a
    // length of 0 or less, and so an empty text.
    return Mid(text, startIndex + 1, endIndex - startIndex - 1);
}

std::string MidAfterLastOcurrence(std::string_view text, std::string_view marker)
{
    // A failed search gives -1, and adding 1 makes that the start of the text.
    return Mid(text, FindLastOccurrence(text, marker) + 1);
}

std::string ShortSKU(std::string_view longSku)
{
    return MidAfterLastOcurrence(longSku, ".");
}

std::string GetMiddleString(std::string_view text, std::string_view left, std::string_view right)
{
    if (left.empty() || right.empty()) {
        throw std::invalid_argument(
            fmt::format(R"(Can't get GetMiddleString of text "{}", left: "{}", right: "{}")", text, left, right));
    }
    // Without `left` the search for `right` begins at the start of the text; without `right` the
    // length is -1 and the result empty.
    const std::string rest = Mid(text, Find(text, left) + 1);
    return Left(rest, Find(rest, right));
}

std::string GetNonNumerialText(std::string_view text)
{
    // Leading digits are skipped, so "12ab34cd" gives "ab"; a text of digits alone gives an empty
    // one.
    text.remove_prefix(std::min(text.find_first_not_of(Digits), text.size()));
    return std::string(text.substr(0, text.find_first_of(Digits)));
}

int Find(std::string_view text, std::string_view find, int startIndex)
{
    // A start equal to the length is allowed and finds nothing.
    if (startIndex < 0 || startIndex > Length(text))
        throw std::out_of_range("The start index must lie within the text.");
    return IndexAt(text, text.find(Sought(find), OffsetOf(text, startIndex)));
}

int FindLastOccurrence(std::string_view text, std::string_view find)
{
    return IndexAt(text, text.rfind(Sought(find)));
}

std::vector<int> FindIndexes(std::string_view text, std::string_view find)
{
    std::vector<int> indexes;
    // Moves on by one byte rather than by the size of the match, so "aa" in "aaa" is found at 0
    // and 1.
    for (auto offset = text.find(Sought(find)); offset != NotFound; offset = text.find(find, offset + 1))
        indexes.push_back(IndexAt(text, offset));
    return indexes;
}

std::string ReplaceFirst(std::string_view text, std::string_view find, std::string_view replace)
{
    return ReplaceAt(text, text.find(Sought(find)), find, replace);
}

std::string ReplaceLastOccurrence(std::string_view text, std::string_view find, std::string_view replace)
{
    return ReplaceAt(text, text.rfind(Sought(find)), find, replace);
}

std::string RemoveText(std::string_view text, std::string_view remove, bool removeAllText)
{
    if (!removeAllText)
        return RemoveString(text, remove);
    Sought(remove);
    std::string kept;
    for (const char byte : text) {
        kept += byte;
        // Testing the end after each byte also catches matches that a removal creates: taking "ab"
        // from "aabb", the kept text goes "a", "aa", "aab", cut to "a", then "ab", cut to nothing.
        if (kept.ends_with(remove))
            kept.resize(kept.size() - remove.size());
    }
    return kept;
}

std::string RemoveString(std::string_view text, std::string_view remove)
{
    return ReplaceFirst(text, remove, {});
}

std::string RemoveMiddleString(std::string_view text, std::string_view remove)
{
    // A text that starts with the match is returned whole, later occurrences included.
    return text.starts_with(Sought(remove)) ? std::string(text) : RemoveString(text, remove);
}

std::string RemoveFromTo(std::string_view text, std::string_view from, std::string_view to, bool removeFirstCharOfTo)
{
    const int first = Find(text, from);
    // Find throws for a negative start, so a missing `from` must not reach the second search.
    const int last = first < 0 ? -1 : Find(text, to, first);
    // The bool adds 0 or 1. From "[" to "]" in "a[b]c" gives "ac" when it is set and "a]c" when
    // not.
    return last < 0 ? std::string(text) : Left(text, first) + Mid(text, last + removeFirstCharOfTo);
}

std::string RemoveFromTo(std::string_view text, int indexFrom, int indexTo, bool removeFirstCharOfIndexTo)
{
    if (indexFrom >= indexTo || indexFrom == -1 || indexTo == -1)
        return std::string(text);
    return Left(text, indexFrom) + Mid(Mid(text, indexTo), removeFirstCharOfIndexTo);
}

std::string RemoveEndingSpaces(std::string_view text)
{
    // With nothing but spaces, npos + 1 wraps to 0 and the result is empty.
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

std::string ToTitleCase(std::string_view text)
{
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    // Every byte of a non-ASCII character has its high bit set and counts as a letter, so accented
    // words are not broken up.
    const auto isLetter = [&](char c) { return isLower(c) || isUpper(c) || (c & 0x80); };
    // Apostrophes and digits continue a word but do not begin one, so "don't" becomes "Don't".
    const auto isInWord = [&](char c) { return isLetter(c) || c == '\'' || !NotContains(Digits, c); };

    std::string result(text);
    for (auto end = result.begin(); end != result.end();) {
        const auto first = std::find_if(end, result.end(), isLetter);
        end = std::find_if_not(first, result.end(), isInWord);
        // "NASA" has no small letter and stays. When no word is left the range is empty, and the
        // loop ends the same way.
        if (std::none_of(first, end, isLower))
            continue;
        std::transform(first, end, first, [&](char c) { return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; });
        // The first byte may belong to a non-ASCII letter, which must not be shifted.
        if (isLower(*first))
            *first = static_cast<char>(*first - 'a' + 'A');
    }
    return result;
}

std::string CreateNCharString(int n, char character)
{
    // A negative count would turn into a huge size in the cast, so it is raised to 0 first.
    return std::string(static_cast<std::size_t>(std::max(n, 0)), character);
}

std::string& AppendIf(std::string& builder, bool condition, std::string_view text, std::string_view middle)
{
    return condition ? AppendCustom(builder, text, middle) : builder;
}

std::string& AppendCustomIf(std::string& builder, bool condition, std::string_view text, std::string_view middle)
{
    return AppendIf(builder, condition, text, middle);
}

std::string& AppendCustom(std::string& builder, std::string_view text, std::string_view middle)
{
    // The other append functions all end here, so this one test keeps a separator from leading the
    // text.
    return (builder.empty() ? builder : builder.append(middle)).append(text);
}

std::string& AppendCommaIf(std::string& builder, bool condition, std::string_view text)
{
    return AppendIf(builder, condition, text, ", ");
}

std::string& AppendComma(std::string& builder, std::string_view text)
{
    return AppendCommaIf(builder, true, text);
}

std::string& AppendNewLineIf(std::string& builder, bool condition, std::string_view text)
{
    return AppendIf(builder, condition, text, "\n");
}

std::string& AppendNewLine(std::string& builder, std::string_view text)
{
    return AppendNewLineIf(builder, true, text);
}

} // namespace quorvel::CustomUtils::StringUtils
