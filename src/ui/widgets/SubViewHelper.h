#pragma once

#include "engine/graphics/Image.h"

#include <array>

namespace quorvel {

/// A word length in white digits and, in yellow ones, how many words of that length are found out of how many. Add it
/// to an object in the world: the digits stand in a row centred on it, 0.7 world units tall.
class SubViewHelper : public Component {
public:
    void SetDisplay(int letter, int found, int total);
    void SetDisplayFoundWord(int found);

    std::array<Sprite, 10> YellowNumbers;
    std::array<Sprite, 10> WhiteNumber;
    /// In the row, in this order.
    Ref<Image> LetterNumber;
    Ref<Image> Number1;
    Ref<Image> Number2;
    Ref<Image> Slash;
    Ref<Image> Number3;
    Ref<Image> Number4;

private:
    void OnCreated() override;
    /// Closes the row up around the digits that are hidden.
    void Arrange();
};

} // namespace quorvel
