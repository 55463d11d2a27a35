/*
 * Draws a word length and a found/total count as separate digit images. OnCreated loads the digit
 * sprites and makes the images; the display methods then pick sprites and hide unneeded places,
 * and Arrange centres what is left.
 */
#include "ui/widgets/SubViewHelper.h"

#include "engine/scene/SceneObject.h"
#include "theme/Counters.h"

#include <cstdlib>
#include <vector>

namespace quorvel {

namespace {

constexpr float DigitHeight = 0.7f;
/// A digit's picture has room around its strokes: the next one starts a little inside it.
constexpr float Advance = 0.78f;

/// The digit of that place, 0 for the units: from the last digit of a number too long for the places shown.
int DigitAt(int value, int place)
{
    // For 123, place 1 divides once to 12 and so gives 2.
    for (; place > 0; --place)
        value /= 10;
    return std::abs(value) % 10;
}

} // namespace

void SubViewHelper::OnCreated()
{
    for (int digit = 0; digit < 10; ++digit) {
        YellowNumbers[std::size_t(digit)] = theme::Digit(digit, theme::DigitColor::Honey);
        WhiteNumber[std::size_t(digit)] = theme::Digit(digit, theme::DigitColor::White);
    }
    // The white zero sets the size for every image in the row, scaled to the wanted height with
    // its proportions kept.
    const Vec2 glyph = WhiteNumber[0].Size();
    const Vec2 size = glyph * (DigitHeight / glyph.y);
    const auto add = [&](const char* name) {
        Image& digit = Object().AddChild<Image>(name);
        digit.Object().SetSizeDelta(size);
        return Ref(digit);
    };
    LetterNumber = add("LetterNumber");
    Number1 = add("Number1");
    Number2 = add("Number2");
    Slash = add("Slash");
    Slash->Picture = theme::DigitSlash(theme::DigitColor::Honey);
    Number3 = add("Number3");
    Number4 = add("Number4");
}

void SubViewHelper::SetDisplay(int letter, int found, int total)
{
    LetterNumber->Picture = WhiteNumber[std::size_t(DigitAt(letter, 0))];
    SetDisplayFoundWord(found);
    Number3->Object().SetActive(true);
    // A one-digit total goes in Number3, right after the slash, and Number4 is hidden.
    if (total < 10) {
        Number3->Picture = YellowNumbers[std::size_t(DigitAt(total, 0))];
        Number4->Object().SetActive(false);
    } else {
        Number3->Picture = YellowNumbers[std::size_t(DigitAt(total, 1))];
        Number4->Picture = YellowNumbers[std::size_t(DigitAt(total, 0))];
        Number4->Object().SetActive(true);
    }
    // SetDisplayFoundWord has already arranged the row, but before the total's digits were shown
    // or hidden, so it is done again.
    Arrange();
}

void SubViewHelper::SetDisplayFoundWord(int found)
{
    Number1->Picture = YellowNumbers[std::size_t(DigitAt(found, 1))];
    // Only the tens place is hidden below 10, so a count of 0 still shows a 0.
    Number1->Object().SetActive(found >= 10);
    Number2->Picture = YellowNumbers[std::size_t(DigitAt(found, 0))];
    Arrange();
}

void SubViewHelper::Arrange()
{
    const float step = LetterNumber->Object().SizeDelta().x * Advance;
    // The length stands a digit's width apart from the counts.
    std::vector<std::pair<Ref<Image>, float>> row{{LetterNumber, 0}};
    float pen = 2 * step;
    for (const Ref<Image>& digit : {Number1, Number2, Slash, Number3, Number4}) {
        if (!digit->Object().IsActiveSelf())
            continue;
        row.emplace_back(digit, pen);
        pen += step;
    }
    // The pen has moved one step past the last digit. For 3 found of 8, the digits stand at steps
    // 0, 2, 3 and 4 and the pen ends at 5, so the middle is 2 and the row runs from -2 to 2 steps.
    const float middle = (pen - step) / 2;
    for (const auto& [digit, x] : row)
        digit->Object().SetLocalPosition({x - middle, 0});
}

} // namespace quorvel
