#pragma once

#include "utils/text/NumberText.h"
#include "utils/text/Splitting.h"
#include "utils/text/ToText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Operations on UTF-8 texts; those for JSON are in JsonText.h. Indexes and lengths count characters, not bytes, and
/// -1 stands for "not found". An empty text to search for throws std::invalid_argument.
namespace quorvel::CustomUtils::StringUtils {

int Length(std::string_view text);

bool IsNullOrEmpty(std::optional<std::string_view> value);
bool IsNotNullOrEmpty(std::optional<std::string_view> value);
bool IsValidString(std::optional<std::string_view> value);
bool NotContains(std::string_view text, std::string_view part);
bool NotContains(std::string_view text, char character);
/// Whether at least one of `chars` occurs in the text.
bool ContainsAny(std::string_view text, std::string_view chars);
/// Whether the text is made of `letters` alone.
bool ContainsLetters(std::string_view text, std::string_view letters);
bool IsValidIndex(std::string_view text, int index);

// Left and Mid cut a range down to what the text has; Right throws std::out_of_range instead.
std::string Left(std::string_view text, int length);
std::string Mid(std::string_view text, int fromIndex);
std::string Mid(std::string_view text, int fromIndex, int length);
std::string Right(std::string_view text, int length);
/// Strictly between the two.
std::string MidBetweenIndex(std::string_view text, int startIndex, int endIndex);
/// From the second character of the marker's last occurrence on; the whole text when it has none.
std::string MidAfterLastOcurrence(std::string_view text, std::string_view marker);
/// "com.x.coins_100" gives "coins_100".
std::string ShortSKU(std::string_view longSku);
/// Between the first `left` and the next `right`, for markers of one character.
std::string GetMiddleString(std::string_view text, std::string_view left, std::string_view right);
/// The first run of characters that are not digits.
std::string GetNonNumerialText(std::string_view text);

int Find(std::string_view text, std::string_view find, int startIndex = 0);
int FindLastOccurrence(std::string_view text, std::string_view find);
/// Overlapping occurrences all count.
std::vector<int> FindIndexes(std::string_view text, std::string_view find);

std::string ReplaceFirst(std::string_view text, std::string_view find, std::string_view replace);
std::string ReplaceLastOccurrence(std::string_view text, std::string_view find, std::string_view replace);
/// With `removeAllText`, also the occurrences that a removal brings together.
std::string RemoveText(std::string_view text, std::string_view remove, bool removeAllText);
/// The first occurrence.
std::string RemoveString(std::string_view text, std::string_view remove);
/// The first occurrence, unless the text starts with it.
std::string RemoveMiddleString(std::string_view text, std::string_view remove);
std::string RemoveFromTo(std::string_view text, std::string_view from, std::string_view to, bool removeFirstCharOfTo);
std::string RemoveFromTo(std::string_view text, int indexFrom, int indexTo, bool removeFirstCharOfIndexTo);
std::string RemoveEndingSpaces(std::string_view text);
/// Only English letters change case, and a word in capitals stays so.
std::string ToTitleCase(std::string_view text);
std::string CreateNCharString(int n, char character);

/// The value's text, or "null" or "empty" where that would show nothing.
std::string ToStringNullOrEmpty(const auto& value)
{
    const std::string text = ToText(value);
    return IsMissing(value) ? "null" : text.empty() ? "empty" : text;
}

// These grow `builder` in place and return it. The separator is left out while it is still empty.
std::string& AppendIf(std::string& builder, bool condition, std::string_view text, std::string_view middle);
std::string& AppendCustomIf(std::string& builder, bool condition, std::string_view text, std::string_view middle);
std::string& AppendCustom(std::string& builder, std::string_view text, std::string_view middle);
std::string& AppendCommaIf(std::string& builder, bool condition, std::string_view text);
std::string& AppendComma(std::string& builder, std::string_view text);
std::string& AppendNewLineIf(std::string& builder, bool condition, std::string_view text);
std::string& AppendNewLine(std::string& builder, std::string_view text);

} // namespace quorvel::CustomUtils::StringUtils
