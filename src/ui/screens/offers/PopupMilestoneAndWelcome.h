#pragma once

#include "game/profile/ShopItemData.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

class ShopItemCurrencyView;

/// One timed offer, with its contents, its price and a countdown. Open it with
/// `LoosePopup<PopupMilestoneAndWelcome>().Show(product)`. Any purchase that succeeds closes it.
class PopupMilestoneAndWelcome : public Component {
public:
    void Build();

    void Show(ShopItemData product);
    /// For when the store's own prices have come.
    void LocalizePrice() { Show(data); }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

    kit::Piece Badge();
    void ShowContents();
    void ShowBadge();
    void ShowTimeLeft(std::int64_t seconds);
    /// Negative once the offer has run out.
    std::int64_t SecondsLeft() const;

    void OnPurchase() const;
    void OnPurchaseSucceeded(const std::string& sku);
    void HandleClosePopup();

    Ref<TextLabel> Name_Text;
    Ref<TextLabel> Cost_Text;
    Ref<TextLabel> LimitTime_Text;
    Ref<ShopItemCurrencyView> CoinItem;
    Ref<ShopItemCurrencyView> HintsItem;
    Ref<ShopItemCurrencyView> FirecrakerItem;
    Ref<ShopItemCurrencyView> BulleyesItem;
    Ref<ShopItemCurrencyView> BeesItem;
    Ref<SceneObject> Obj_Badge;
    Ref<SceneObject> IconWelcome;
    Ref<SceneObject> IconMilestone;
    Ref<Image> IconBadge;
    Ref<TextLabel> Txt_ExtraBonus;
    Ref<TextLabel> Txt_ExtraDes;
    Ref<Button> ButtonClose;

    ShopItemData data;
    bool isPurchasedSuccess = false;
};

} // namespace quorvel
