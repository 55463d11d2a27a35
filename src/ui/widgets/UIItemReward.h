#pragma once

#include "ui/kit/Texts.h"

#include <string>

namespace quorvel {

/// A reward's picture over its amount.
class UIItemReward : public Component {
public:
    static kit::Piece Piece(kit::Out<UIItemReward> into, float pictureSize, float textSize);

    void SetupItemReward(Sprite spriteReward, std::string rewardText);

private:
    Ref<Image> ImgReward;
    Ref<TextLabel> TxtNumberReward;
};

} // namespace quorvel
