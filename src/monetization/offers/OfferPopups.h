#pragma once

#include "game/profile/ShopItemData.h"
#include "monetization/store/HolidayOffer.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIType.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Frames.h"
#include "ui/kit/Texts.h"

#include <array>
#include <memory>
#include <vector>

namespace quorvel {

class Image;
class TextLabel;
class ShopItemCurrencyView;

/// What the three product popups share: one product, its price and contents, the buy button and the close button,
/// which ends the popup's queued flow.
class OfferPopupBase : public UIViewBase {
public:
    void OpenView(const UIData& uiData) override;
    virtual void Show(ShopItemData product) = 0;
    void LocalizePrice() { Show(data); }

protected:
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnPurchase() const;
    virtual void OnPurchaseSucceeded(const std::string& sku);
    void HandleClosePopup();
    /// The rows of the product's contents and their sprites.
    kit::Piece Contents(bool withBees);
    /// The dialog, titled with the product's name, whose close button ends the flow.
    kit::Dialog Frame();
    /// The product's picture on rays, with its badge.
    kit::Piece Showcase(Sprite icon = {});
    /// A popup of an offer that runs out: the picture, the contents, the time it still runs and the buy button.
    void ComposeTimed(const kit::Piece& contents);
    void ShowBadge();
    void Track(const std::string& prefix) const;
    static std::string LimitedTime(std::int64_t seconds);
    virtual UIType Type() const = 0;

    ShopItemData data;
    bool isPurchasedSuccess = false;

    Ref<TextLabel> Name_Text;
    Ref<TextLabel> Cost_Text;
    Ref<TextLabel> LimitTime_Text;
    Ref<TextLabel> Badge_Text;
    Ref<SceneObject> Obj_Badge;
    Ref<Image> Icon;
    Ref<ShopItemCurrencyView> CoinItem;
    Ref<ShopItemCurrencyView> HintsItem;
    Ref<ShopItemCurrencyView> FirecrakerItem;
    Ref<ShopItemCurrencyView> BulleyesItem;
    Ref<ShopItemCurrencyView> BeesItem;
    Ref<kit::RoundButton> ButtonClose;
};

/// The loop bundle on offer, with the time it still runs.
class PopupLoopBundle : public OfferPopupBase {
public:
    void Build() override;
    void Show(ShopItemData product) override;

private:
    void OnUpdate() override;
    UIType Type() const override { return UIType::PopupLoopBundle; }
    std::int64_t RemainTime() const;

    std::int64_t remainTime = 0;
    float _update = 0;
};

/// The one-time offer of a milestone level.
class PopupOneTimeOffer : public OfferPopupBase {
public:
    void Build() override;
    void Show(ShopItemData product) override;

private:
    void OnPurchaseSucceeded(const std::string& sku) override;
    UIType Type() const override { return UIType::PopupOneTimeOffer; }

    Ref<SceneObject> PanelOffer;
    Ref<SceneObject> PanelYesNo;
    Ref<TextLabel> Bonus_Text;
};

/// A renewable special bundle.
class PopupSpecialBundle : public OfferPopupBase {
public:
    void Build() override;
    void Show(ShopItemData product) override;

private:
    void OnUpdate() override;
    UIType Type() const override { return UIType::PopupSpecialBundle; }
    std::int64_t RemainTime() const;

    Ref<ShopItemCurrencyView> SecondItem;
};

/// One holiday product of the day's event, as a card of the holiday popup.
class HolidayOfferObject : public Component {
public:
    /// Builds a card onto an empty object.
    static HolidayOfferObject& Template(SceneObject& object);

    void SetData(ShopItemData product, std::function<void(const std::string&)> closeOfferCallback);

    ShopItemData data;
    std::shared_ptr<HolidayOfferEvent> holidayOfferData;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void OnPurchase() const;
    void OnPurchaseSucceeded(const std::string& sku);
    void HandleClosePopup();
    void ShowTime();

    std::function<void(const std::string&)> closeOfferCallback;
    float _update = 0;
    Ref<Image> Background;
    Ref<Image> ItemImage;
    Ref<TextLabel> Title_Text;
    Ref<TextLabel> Cost_Text;
    Ref<TextLabel> Time_Text;
    Ref<TextLabel> Bonus_Text;
    Ref<SceneObject> Promotion;
    Ref<ShopItemCurrencyView> CoinItem;
    Ref<ShopItemCurrencyView> HintsItem;
    Ref<ShopItemCurrencyView> FirecrakerItem;
    Ref<ShopItemCurrencyView> BulleyesItem;
    Ref<ShopItemCurrencyView> BeesItem;
    Ref<kit::PillButton> BuyButton;
    Ref<kit::RoundButton> CloseButton;
};

/// The day's holiday products, a card each; it closes once every card was closed or bought.
class PopupHolidayOffer : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& uiData) override;
    void Show(std::vector<ShopItemData> list);
    void TryCloseOfferPopUp(const std::string& sku);

private:
    void OnDisabled() override;

    std::vector<ShopItemData> dataOffer;
    std::array<Ref<HolidayOfferObject>, 2> cards;
    Ref<SceneObject> safeScaleObject;
};

/// The holiday button of the home screen and the level-complete popup: the day's holiday offer and its countdown.
class UIHolidayOfferIcon : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    using FeatureButton::EnableButton;
    void EnableButton() override { CheckEnableButton(); }
    void CheckEnableButton();

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnClick();

    std::shared_ptr<HolidayOfferEvent> holidayOfferData;
    Ref<kit::RoundButton> Button;
    Ref<kit::TagView> CountdownTxt;
    Ref<Image> IconImg;
};

namespace UIWrapper {

void OpenOneTimeOffer(const ShopItemData& product);
void OpenLoopBundleV2(const ShopItemData& product);
void OpenHolidayOffer(const std::vector<ShopItemData>& products);

} // namespace UIWrapper

} // namespace quorvel
