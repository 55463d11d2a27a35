/*
 * Fits labels to their text and edits their style. Most style changes pass through Restyle, which
 * copies the style, lets a callback edit the copy and sets it back whole. SetColor writes the
 * label's tint directly, and Restyle carries that tint along.
 */
#include "utils/graphics/StyledTextUtils.h"

#include "utils/layout/CanvasRects.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel::CustomUtils::StyledTextUtils {
namespace {

void PrepareToFit(const Ref<TextLabel>& label, std::optional<std::string> text, std::string_view operation)
{
    if (!label)
        throw std::runtime_error(fmt::format("TextLabel to call {}() is null.", operation));
    // The text is set before the canvas check, so a label that lies on no canvas keeps the new
    // text even though this throws.
    if (text)
        label->SetText(std::move(*text));
    if (!RectUtils::IsRectTransform(label))
        throw std::runtime_error(fmt::format("TextLabel to call {}() does not have RectTransform.", operation));
}

} // namespace

Ref<TextLabel> AutoWidthWithStyledText(Ref<TextLabel> label, float extraWidth, std::optional<std::string> textValue)
{
    PrepareToFit(label, std::move(textValue), "AutoHorizontalSizeWithStyledText");
    // The new text is in place by now, so the preferred width is measured from it: 120 with an
    // extra 10 gives 130.
    RectUtils::SetSizeDeltaX(label, label->PreferredWidth() + extraWidth);
    return label;
}

Ref<TextLabel> AutoHeightWithStyledText(Ref<TextLabel> label, float extraHeight, std::optional<std::string> textValue)
{
    PrepareToFit(label, std::move(textValue), "AutoVerticalSizeWithStyledText");
    // The height of wrapped text depends on the width, so it is measured at the current one. To
    // fit both, set the width first.
    RectUtils::SetSizeDeltaY(label, label->PreferredHeight(RectUtils::RectSizeWidth(label)) + extraHeight);
    return label;
}

Ref<TextLabel> Restyle(Ref<TextLabel> label, const std::function<void(TextStyle&)>& edit)
{
    TextStyle style = label->Style();
    // Without this, a label tinted through SetColor would fall back to its style's older colour
    // when only its font changed. It comes before the edit, so that the edit can still choose
    // another colour.
    style.color = label->Tint;
    edit(style);
    label->SetStyle(style);
    return label;
}

Ref<TextLabel> SetFont(Ref<TextLabel> label, Font font)
{
    return Restyle(std::move(label), [&](TextStyle& style) { style.font = font; });
}

Ref<TextLabel> SetFontSize(Ref<TextLabel> label, float size)
{
    return Restyle(std::move(label), [&](TextStyle& style) { style.size = size; });
}

Ref<TextLabel> SetColor(Ref<TextLabel> label, Color color)
{
    label->Tint = color;
    return label;
}

Ref<TextLabel> SetAlignment(Ref<TextLabel> label, TextAnchor alignment)
{
    return Restyle(std::move(label), [cell = static_cast<int>(alignment)](TextStyle& style) {
        constexpr Align thirds[] = {Align::Start, Align::Center, Align::End};
        // The anchors are numbered row by row, three to a row, so the remainder is the column and
        // the quotient the row. MiddleRight is 5: 5 % 3 = 2 is End, and 5 / 3 = 1 is Center.
        // Reordering TextAnchor would break this.
        style.horizontal = thirds[cell % 3];
        style.vertical = thirds[cell / 3];
    });
}

Ref<TextLabel> SetWordWrapping(Ref<TextLabel> label, bool wrap)
{
    return Restyle(std::move(label), [&](TextStyle& style) { style.wrap = wrap; });
}

Ref<TextLabel> SetOverflow(Ref<TextLabel> label, TextOverflow overflow)
{
    return Restyle(std::move(label), [&](TextStyle& style) {
        // Shrink restores the default minimum scale. Otherwise 1 keeps the text at its full size.
        style.minScale = overflow == TextOverflow::Shrink ? TextStyle().minScale : 1;
    });
}

} // namespace quorvel::CustomUtils::StyledTextUtils
