/*
 * Wraps texts in colour, bold and size tags by plain formatting. The colour variants all end in
 * the overload that takes the colour as text, and the kerning of a whole text is built from the
 * single sized space.
 */
#include "utils/text/RichTextUtils.h"

#include "engine/text/Utf8.h"
#include "utils/colors/ColorUtils.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils::RichTextUtils {

std::string RichTextColor(std::string_view text, std::string_view color)
{
    return fmt::format("<color={}>{}</color>", color, text);
}

std::string RichTextColor(std::string_view text, Color color)
{
    return RichTextColor(text, ColorUtils::ToHex(color));
}

std::string RichTextColorIf(std::string_view text, bool condition, Color color)
{
    return condition ? RichTextColor(text, color) : std::string(text);
}

std::string TryRichTextColor(std::string_view text, std::string_view color)
{
    return TryRichTextColorIf(text, true, color);
}

std::string TryRichTextColorIf(std::string_view text, bool condition, std::string_view color)
{
    return condition && !color.empty() ? RichTextColor(text, color) : std::string(text);
}

std::string RichTextBold(std::string_view text)
{
    return fmt::format("<b>{}</b>", text);
}

std::string RichTextKerning(float size)
{
    return size == 0 ? "" : fmt::format("<size={0}> </size>", size);
}

std::string RichTextKerning(std::string_view text, float characterSpacing, float wordSpacing)
{
    std::string spaced;
    // Starting as a space keeps a gap from being put before the first character.
    char32_t previous = ' ';
    for (const char32_t character : DecodeUtf8(text)) {
        // The gap goes in before the current character: "ab c" gets character spacing before "b",
        // word spacing before the space and nothing before "c".
        if (previous != ' ')
            spaced += RichTextKerning(character == ' ' ? wordSpacing : characterSpacing);
        spaced += EncodeUtf8({&character, 1});
        previous = character;
    }
    return spaced;
}

} // namespace quorvel::CustomUtils::RichTextUtils
