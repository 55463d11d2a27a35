/*
 * Builds a one-line notice with links to the terms and the privacy policy, and offers the same two
 * openings as plain functions.
 */
#include "ui/screens/settings/UserAgreementHelper.h"

#include "ui/kit/Kit.h"
#include "utils/general/Utils.h"

namespace quorvel::UserAgreementHelper {

namespace {

kit::Text Words(std::string text, Color color = theme::White)
{
    return {.text = std::move(text), .style = theme::OneLine(theme::OnScenery(36, color))};
}

/// A short word alone would be too narrow a target for a finger.
kit::Piece Link(const std::string& text, Action onClick)
{
    const auto look = kit::Row(Words(text, theme::Honey)) | kit::Padding(Insets::Symmetric(kit::Step, 0));
    // The height of 120 belongs to the pressable, not to the letters, and so enlarges the tap
    // area.
    return kit::Pressable{.name = text, .look = look, .onClick = std::move(onClick)} | kit::Height(120);
}

} // namespace

void OpenTerms()
{
    Utils::OpenTOS();
}

void OpenPrivacy()
{
    Utils::OpenPrivacy();
}

kit::Piece Line()
{
    // The shade reaches 30 past the row on either side but stays 27 inside its top and bottom: 120
    // - 54 leaves 66.
    const kit::Surface shade{.shape = theme::Pill(), .color = theme::Shade, .margin = Insets::Symmetric(-30, 27)};
    return kit::Row(shade, Words("By playing you accept our"), Link("Terms", OpenTerms), Words("and"),
                    Link("Privacy Policy", OpenPrivacy)) |
           kit::Spacing(kit::Step);
}

} // namespace quorvel::UserAgreementHelper
