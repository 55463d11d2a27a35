/*
 * Shows a string's characters as labels evenly spaced on a small circle, reusing a pool of labels
 * that grows when a longer string comes and does not shrink.
 */
#include "game/wheel/BoxGeneratorChapter.h"

#include "game/levels/WordText.h"
#include "game/wheel/WheelGeometry.h"

namespace quorvel {

void BoxGeneratorChapter::CreateTextLevel(std::string_view characters, int /*eleet*/)
{
    while (selectBoxesPool.size() < characters.size())
        selectBoxesPool.emplace_back(Object().AddChild<TextLabel>("Letter", "", letterStyle));
    // Hides the whole pool first: when five letters follow seven, the last two labels must not
    // stay visible.
    DisableWordsShow();

    const auto points = generatePositions(WheelGeometry::Top, static_cast<int>(characters.size()));
    for (std::size_t index = 0; index < points.size(); ++index) {
        TextLabel& label = *selectBoxesPool[index];
        label.SetText(UpperCaseWord(characters.substr(index, 1)));
        label.Object().SetAnchoredPosition(points[index] * distance).SetActive(true);
    }
}

void BoxGeneratorChapter::DisableWordsShow()
{
    for (const auto& label : selectBoxesPool)
        label->Object().SetActive(false);
}

} // namespace quorvel
