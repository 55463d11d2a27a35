#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "progression/decoration/UIDecoration.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Texts.h"

#include <array>

namespace quorvel {

enum class PopupDecorType { Confirm, NotEnoughCoin, Use, NotAvailable };
enum class OpenUIPopupConfirmDecorFrom { Decoration, Leaderboard };

/// Buys an item for coins, or puts on one that is owned; an item that this catalogue does not have cannot be
/// bought here.
class UIPopupConfirmDecor : public UIViewBase {
public:
    void Build() override;

    using UIViewBase::Init;
    void Init(PopupDecorType kind, DecorGroup group, const Sprite& icon, const DecorationData& data,
              OpenUIPopupConfirmDecorFrom from);
    void Refresh(PopupDecorType kind);
    void OnBtnConfirmBuy();
    void OnButtonGoToShopClick();
    void OnBtnUseNow();
    void OnClose();
    void ChangeItem();

    Ref<TextLabel> TxtTitle;
    /// Confirm, go to shop, use now, not available.
    std::array<Ref<SceneObject>, 4> objs;
    Ref<Image> ImgIcon;
    Ref<TextLabel> TxtW;
    Ref<TextLabel> TxtCoinConfirm;
    Ref<SceneObject> ObjSale;
    /// The percent off, on a disc.
    Ref<TextLabel> saleTag;
    Ref<TextLabel> TxtNonSaleCoinConfirm;
    Ref<TextLabel> TxtCoinGoToShop;
    Ref<kit::PillButton> BtnBuy;

    DecorGroup itemType = DecorGroup::Background;
    DecorationData itemData;
    Sprite itemIcon;
    OpenUIPopupConfirmDecorFrom openFrom = OpenUIPopupConfirmDecorFrom::Decoration;

private:
    void changePopUp(std::size_t panel, const char* title);
};

namespace UIWrapper {
void OpenPopupConfirmDecor(PopupDecorType kind, DecorGroup group, const Sprite& icon, const DecorationData& data,
                           OpenUIPopupConfirmDecorFrom from);
/// Made and shown first if it never was and `openUI` says so.
Ref<UIPopupConfirmDecor> GetUIPopupConfirmDecor(bool openUI);
} // namespace UIWrapper

} // namespace quorvel
