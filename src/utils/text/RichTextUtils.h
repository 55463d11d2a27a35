#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>

/// The inline tags of a label. The texts are taken as markup: escape what a player or a server supplied first.
namespace quorvel::CustomUtils::RichTextUtils {

std::string RichTextColor(std::string_view text, std::string_view color);
std::string RichTextColor(std::string_view text, Color color);
std::string RichTextColorIf(std::string_view text, bool condition, Color color);
/// An empty colour leaves the text as it is.
std::string TryRichTextColor(std::string_view text, std::string_view color);
std::string TryRichTextColorIf(std::string_view text, bool condition, std::string_view color);

std::string RichTextBold(std::string_view text);

/// A space of that size; nothing for 0.
std::string RichTextKerning(float size);
/// Puts such a space after each character but a space and the last: `wordSpacing` where a word ends.
std::string RichTextKerning(std::string_view text, float characterSpacing, float wordSpacing);

} // namespace quorvel::CustomUtils::RichTextUtils
