#pragma once

#include "engine/text/TextLabel.h"
#include "utils/text/ToText.h"

#include <optional>

namespace quorvel::CustomUtils {

/// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
QUORVEL_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight)

/// What happens to text that does not fit.
enum class TextOverflow { Shrink, Ellipsis };

namespace StyledTextUtils {

/// Sets the text, when one is given, and then the size delta to the preferred size and some more.
Ref<TextLabel> AutoWidthWithStyledText(Ref<TextLabel> label, float extraWidth = 0,
                                       std::optional<std::string> textValue = {});
Ref<TextLabel> AutoHeightWithStyledText(Ref<TextLabel> label, float extraHeight = 0,
                                        std::optional<std::string> textValue = {});

Ref<TextLabel> SetText2(Ref<TextLabel> label, const auto& value)
{
    label->SetText(ToText(value));
    return label;
}

/// Gives back the text, not the label.
std::string SetText1(const Ref<TextLabel>& label, const auto& value)
{
    return SetText2(label, value)->Text();
}

/// Edits the label's style. Unlike TextLabel::SetStyle, it keeps a tint that has changed since.
Ref<TextLabel> Restyle(Ref<TextLabel> label, const std::function<void(TextStyle&)>& edit);

Ref<TextLabel> SetFont(Ref<TextLabel> label, Font font);
Ref<TextLabel> SetFontSize(Ref<TextLabel> label, float size);
Ref<TextLabel> SetColor(Ref<TextLabel> label, Color color);
Ref<TextLabel> SetAlignment(Ref<TextLabel> label, TextAnchor alignment);
Ref<TextLabel> SetWordWrapping(Ref<TextLabel> label, bool wrap);
Ref<TextLabel> SetOverflow(Ref<TextLabel> label, TextOverflow overflow);

/// "x,y|scale|font size|#RRGGBBAA|text"
std::string GenerateConfigText(const Ref<TextLabel>& label);
/// Throws at the first field that is missing or is no number, with those before it applied. The text ends at a "|".
Ref<TextLabel> ApplyConfigText(Ref<TextLabel> label, std::string_view configText);

} // namespace StyledTextUtils

/// The same labels, with font sizes in whole numbers.
namespace LegacyTextUtils {

using StyledTextUtils::SetFont;

Ref<TextLabel> SetText(Ref<TextLabel> label, const auto& value)
{
    return StyledTextUtils::SetText2(std::move(label), value);
}

std::string GenerateConfigText(const Ref<TextLabel>& label);
Ref<TextLabel> ApplyConfigText(Ref<TextLabel> label, std::string_view configText);

} // namespace LegacyTextUtils
} // namespace quorvel::CustomUtils
