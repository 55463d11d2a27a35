/*
 * Saves a label's position, scale, font size, tint and text as one string, and applies such a
 * string to a label. Both kinds of label share Write and Apply, and differ only in whether the
 * font size is a float or a whole number.
 */
#include "engine/scene/SceneObject.h"
#include "utils/colors/ColorUtils.h"
#include "utils/geometry/Vector2Utils.h"
#include "utils/graphics/StyledTextUtils.h"
#include "utils/text/NumberText.h"
#include "utils/text/Splitting.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils {
namespace {

std::string Write(const TextLabel& label, auto fontSize)
{
    const SceneObject& object = label.Object();
    // A white label at (10, -4) with scale 1 and size 24 gives "10,-4|1|24|#FFFFFFFF|Play". Only
    // the x scale is written, as Apply reads a single scale.
    return fmt::format("{}|{}|{}|{}|{}", Vector2Utils::ToCustomText(object.AnchoredPosition()), object.LocalScale().x,
                       fontSize, ColorUtils::ToHex(label.Tint), label.Text());
}

Ref<TextLabel> Apply(Ref<TextLabel> label, std::string_view configText, auto readFontSize)
{
    const auto fields = StringUtils::Split(configText, "|");
    // An unreadable position does not throw, unlike a bad number below: FromCustomText logs it and
    // the label is placed at zero.
    label->Object().SetAnchoredPosition(Vector2Utils::FromCustomText(fields.at(0)));
    label->Object().SetLocalScale(StringUtils::ToFloat(fields.at(1)));
    StyledTextUtils::SetFontSize(label, static_cast<float>(readFontSize(fields.at(2))));
    label->Tint = ColorUtils::FromHex(fields.at(3));
    label->SetText(fields.at(4));
    return label;
}

} // namespace

std::string StyledTextUtils::GenerateConfigText(const Ref<TextLabel>& label)
{
    return Write(*label, label->Style().size);
}

Ref<TextLabel> StyledTextUtils::ApplyConfigText(Ref<TextLabel> label, std::string_view configText)
{
    return Apply(std::move(label), configText, StringUtils::ToFloat);
}

std::string LegacyTextUtils::GenerateConfigText(const Ref<TextLabel>& label)
{
    // Rounded so that ToInt can read it back: 23.6 is written as 24.
    return Write(*label, RoundToInt(label->Style().size));
}

Ref<TextLabel> LegacyTextUtils::ApplyConfigText(Ref<TextLabel> label, std::string_view configText)
{
    return Apply(std::move(label), configText, StringUtils::ToInt);
}

} // namespace quorvel::CustomUtils
