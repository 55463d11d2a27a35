#pragma once

#include "ui/kit/Texts.h"

namespace quorvel {

/// One thing that a product holds: its icon above the amount.
class ShopItemCurrencyView : public Component {
public:
    static kit::Piece Piece(Ref<ShopItemCurrencyView>* into);

    void ShowView(Sprite icon, int value);
    void HideView() { Object().SetActive(false); }
    /// Hidden unless there is some of it.
    void ShowOrHideView(int value, Sprite icon);

private:
    Ref<Image> Img_icon;
    Ref<TextLabel> Text_value;
};

} // namespace quorvel
