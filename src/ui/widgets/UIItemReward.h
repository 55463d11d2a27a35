#pragma once

#include "ui/kit/Texts.h"

#include <string>

namespace quorvel {

/// A reward's picture over its amount.
class UIItemReward : public Component {
public:
    static kit::Piece Piece(kit::Out<UIItemReward> into, float pictureSize, float textSize);

    /// "+" and the amount; an amount of 0 or less leaves the text as it was.
    void SetupItemReward(Sprite spriteReward, int number);
    void SetupItemReward(Sprite spriteReward, std::string rewardText);

    /// For the tests.
    const std::string& AmountText() const { return TxtNumberReward->Text(); }

private:
    Ref<Image> ImgReward;
    Ref<TextLabel> TxtNumberReward;
};

} // namespace quorvel
