/*
 * Sells holiday offers: a button with a countdown in the interface, and a popup that holds up to
 * two product cards. The popup hands each product to a card with a callback; a card that is bought
 * or dismissed switches itself off and reports its SKU, and the popup closes once its list is
 * empty. Cards and button both look up the event behind a product in LiveOpsMonetizationManager,
 * which supplies the texts, pictures and end date. The cards are built once and filled again at
 * every opening.
 */
#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/ShopItemCurrencyView.h"
#include "utils/colors/ColorUtils.h"
#include "utils/dates/TimeFormats.h"
#include "utils/general/Utils.h"
#include "utils/layout/ScreenUtils.h"
#include "utils/math/CalculatingUtils.h"
#include "utils/timing/PerformanceUtils.h"

namespace quorvel {
namespace {

constexpr Vec2 CardSize{900, 520};
constexpr Vec2 ItemSize{200, 200};

// May be null, so callers test it before asking for an event.
Ref<LiveOpsMonetizationManager> Config()
{
    return LiveOpsMonetizationManager::Instance();
}

} // namespace

// --- A card ---

HolidayOfferObject& HolidayOfferObject::Template(SceneObject& object)
{
    using namespace kit;
    // The card is added first because the pieces below store their references in its fields and
    // their click handlers capture it. The handlers rely on the card living as long as its
    // buttons.
    auto& card = object.Add<HolidayOfferObject>();
    const auto item = ShopItemCurrencyView::Piece;
    // The event's picture covers the whole card, cut to its shape rather than shrunk inside it.
    const Modifier covering{[](SceneObject& picture) { picture.Get<Image>()->Type = ImageType::Cover; }};
    constexpr Vec2 TagSize{300, 72};
    // The contents stand on a paper band of their own, so that no part of the event's picture shows behind an icon
    // or its amount.
    const Group contents{
        "Contents",
        LayoutOptions{.axis = Axis::Horizontal, .spacing = 2 * Step, .padding = Insets::Symmetric(2 * Step, Step)},
        theme::Paper.WithAlpha(0.88f),
        {item(&card.CoinItem), item(&card.HintsItem), item(&card.FirecrakerItem), item(&card.BulleyesItem),
         item(&card.BeesItem)}};
    (Stack(Picture{.into = &card.Background, .size = CardSize} | Fill() | covering,
           Column(Row(Picture{.into = &card.ItemImage, .size = ItemSize},
                      Column(Text{.into = &card.Title_Text,
                                  .style = theme::OneLine(theme::OnPaper(theme::TextSize::Body))},
                             contents) |
                          Spacing(Step)) |
                      Spacing(2 * Step),
                  Text{.into = &card.Time_Text, .style = theme::OnPaper(theme::TextSize::Small, theme::Berry)},
                  kit::Button{
                      .into = &card.BuyButton, .name = "BuyHolidayOffer", .onClick = [&card] { card.OnPurchase(); }}) |
               Spacing(Step) | Padding(Insets::All(2 * Step)),
           // The promotion sits across the card's top edge, clear of the product's picture.
           Stack(Surface{.shape = theme::Pill(), .color = theme::Berry},
                 Text{.into = &card.Bonus_Text, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Small))}) |
               Size(TagSize) | At(Anchor::TopLeft, {TagSize.x / 2 + 2 * Step, 0}) | Into(&card.Promotion),
           IconButton{.into = &card.CloseButton,
                      .name = "Close",
                      .drawing = theme::Icon::Close(),
                      .size = 120,
                      .onClick = [&card] { card.HandleClosePopup(); }} |
               At(Anchor::TopRight, {-12, -12})) |
     Size(CardSize))
        .Build(object);
    return card;
}

// Fills the card for a product and switches it on. The product is held as the card's own copy, so
// the popup may erase its list entry while the card is still using the SKU.
void HolidayOfferObject::SetData(ShopItemData product, std::function<void(const std::string&)> callback)
{
    Object().SetActive(true);
    data = std::move(product);
    closeOfferCallback = std::move(callback);
    const Ref<LiveOpsMonetizationManager> config = Config();
    // The event is non-null only if the manager was found, which is why the branch below uses
    // config without another test.
    holidayOfferData = config ? config->GetCachedTodayHolidayOfferEventFromShopItemData(data) : nullptr;
    // An event carries two sets of texts; this picks the name and bonus that belong to the
    // product.
    const bool isS02 = HolidaySetting::IsS02SKU(data.SKU);
    Cost_Text = BuyButton->Label;
    // Texts from the store or the event are escaped, so characters that look like markup are shown
    // as they are.
    BuyButton->Label->SetText(EscapeMarkup(data.LocalePrice()));
    CoinItem->ShowOrHideView(data.Coins, theme::Emoji::Coin());
    HintsItem->ShowOrHideView(data.Hints, theme::Emoji::Hint());
    FirecrakerItem->ShowOrHideView(data.MultiHints, theme::Emoji::Firecracker());
    BulleyesItem->ShowOrHideView(data.DirectedHints, theme::Emoji::Bullseye());
    BeesItem->ShowOrHideView(data.Bees, theme::Emoji::Bee());
    if (holidayOfferData) {
        const HolidayOfferEventType& type = holidayOfferData->Type();
        Title_Text->SetText(EscapeMarkup(type.OfferName(isS02)));
        TextStyle style = Title_Text->Style();
        // Ink is passed as the fallback for the event's own colour text.
        style.color = CustomUtils::ColorUtils::FromHex(type.TitleTextColor, theme::Ink);
        Title_Text->SetStyle(style);
        Promotion->SetActive(!type.BonusText(isS02).empty());
        Bonus_Text->SetText(EscapeMarkup(type.BonusText(isS02)));
        ItemImage->Picture = config->GetOfferAssetTexture(*holidayOfferData, GetImageHolidayAssetFromSku(data.SKU));
        Background->Picture = config->GetOfferAssetTexture(*holidayOfferData, HolidayAsset::popup_bg);
    } else {
        // Without an event there is no offer name or bonus, so the product's description serves as
        // the title and the tag is hidden.
        Title_Text->SetText(EscapeMarkup(data.Description));
        Promotion->SetActive(false);
    }
    // The timer restarts and the time is written at once, so a reused card does not show the
    // previous offer's time until the next tick.
    _update = 0;
    ShowTime();
    const std::string screen = "scr_holidayoffers_" + Utils::ConvertSKUtoID(data.SKU);
    GameE().ScreenView(screen);
    if (const Ref<GameCore> core = GameCore::Instance())
        core->ScreenIAPTracking = screen;
}

void HolidayOfferObject::ShowTime()
{
    // Without an event the remaining time is zero.
    const TimeSpan left = holidayOfferData ? holidayOfferData->EndDate - Time::Now() : TimeSpan{};
    Time_Text->SetText("LIMITED TIME: " + TimeFormats::Full(left));
}

// Each card takes its own input lock and gives it back in OnDisabled: two open cards hold two
// locks, and closing one leaves the other's in place.
void HolidayOfferObject::OnEnabled()
{
    GameE().OnLockInput();
    ServiceE().OnPurchaseSucceeded.Add(*this, &HolidayOfferObject::OnPurchaseSucceeded);
}

void HolidayOfferObject::OnDisabled()
{
    GameE().OnReleaseInput();
    ServiceE().OnPurchaseSucceeded.Remove(*this);
}

void HolidayOfferObject::OnUpdate()
{
    if (!holidayOfferData || !CustomUtils::PerformanceUtils::IsCanUpdate1Second(_update))
        return;
    // Once the end date has passed the label keeps its last value rather than showing a negative
    // time. The card itself stays open.
    if (holidayOfferData->EndDate - Time::Now() >= TimeSpan{})
        ShowTime();
}

// Starts the purchase and leaves the card open; it goes away when OnPurchaseSucceeded hears of
// this SKU, so a purchase that does not succeed leaves the offer on screen.
void HolidayOfferObject::OnPurchase() const
{
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    ServiceE().PurchasePackage(data.SKU);
    GameE().ButtonTap("btn_shop_" + Utils::ConvertSKUtoID(data.SKU));
}

void HolidayOfferObject::OnPurchaseSucceeded(const std::string& sku)
{
    // Both cards hear every successful purchase, so one must ignore the other's product.
    if (sku != data.SKU)
        return;
    Object().SetActive(false);
    if (closeOfferCallback)
        closeOfferCallback(sku);
}

// Dismissing reports the SKU just as buying does, so the popup counts the card as finished either
// way.
void HolidayOfferObject::HandleClosePopup()
{
    Object().SetActive(false);
    if (closeOfferCallback)
        closeOfferCallback(data.SKU);
}

// --- The popup ---

void PopupHolidayOffer::Build()
{
    using namespace kit;
    // Makes a piece that builds a card and stores its address in the slot i, which is how Show
    // reaches the cards later. Every slot must be filled here, as Show uses them without a null
    // test.
    const auto card = [this](std::size_t i) {
        return Custom{.name = "HolidayOfferCard",
                      .build = [this, i](SceneObject& object) { cards.at(i) = &HolidayOfferObject::Template(object); }};
    };
    Ref<Image> frame;
    Compose(Dialog{.heading = "Holiday Offers", .card = &frame, .opensSilently = true},
            Column(card(0) | Size(CardSize), card(1) | Size(CardSize)) | Spacing(4 * Step));
    // Keeps the dialog's frame, since OpenView scales that and not the whole popup.
    safeScaleObject = &frame->Object();
}

void PopupHolidayOffer::OpenView(const UIData& uiData)
{
    UIViewBase::OpenView(uiData);
    const float ratio = CustomUtils::ScreenUtils::ratio();
    const float scale = CustomUtils::CalculatingUtils::SpecialLerpClamp(0.93f, 1.f, ratio, 1.7777f, 1.85f);
    // The same factor on both axes keeps the frame's proportions.
    safeScaleObject->SetLocalScale({scale, scale});
    // The opener must pass the list of products as the first parameter.
    Show(Param<std::vector<ShopItemData>>(uiData, 0));
}

void PopupHolidayOffer::Show(std::vector<ShopItemData> list)
{
    Object().SetActive(true);
    Sound().PlaySfxPopupOpen();
    dataOffer = std::move(list);
    // A holiday event sells two products, so two cards serve every opening; each is filled afresh.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // With one product, the first card is filled and the second is switched off, which clears
        // away a card left from an earlier opening.
        if (i < dataOffer.size())
            cards[i]->SetData(dataOffer[i], [this](const std::string& sku) { TryCloseOfferPopUp(sku); });
        else
            cards[i]->Object().SetActive(false);
    }
}

// Takes the finished product off the list and closes the popup when none is left. With A and B on
// offer, finishing A leaves B open, and finishing B closes the popup. An SKU that is not in the
// list removes nothing.
void PopupHolidayOffer::TryCloseOfferPopUp(const std::string& sku)
{
    if (const auto found = std::ranges::find(dataOffer, sku, &ShopItemData::SKU); found != dataOffer.end())
        dataOffer.erase(found);
    if (dataOffer.empty())
        UIWrapper::CloseUI(UIType::HolidayOffer);
}

void PopupHolidayOffer::OnDisabled()
{
    // Done on disabling, so the sequence is told however the popup was closed.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::HolidayOffer);
}

// --- The button ---

FeatureButton& UIHolidayOfferIcon::Build(SceneObject& object, ButtonHost)
{
    using namespace kit;
    // The component stays on the outer object and only the inner button is hidden and shown, so it
    // can still answer events while nothing is visible.
    auto& button = object.Add<UIHolidayOfferIcon>();
    object.Add<LinearLayout>(LayoutOptions{});
    (IconButton{.into = &button.Button,
                .name = "HolidayOffer",
                .icon = theme::Emoji::Gift(),
                .caption = " ",
                .onClick = [&button] { button.OnClick(); }} |
     Hidden())
        .Build(object);
    button.CountdownTxt = button.Button->Caption;
    button.IconImg = button.Button->Icon;
    return button;
}

void UIHolidayOfferIcon::OnCreated()
{
    // Buying an offer may change which products are still active, so the button is judged again.
    GameE().OnBuyHolidayOffer.Add(*this, &UIHolidayOfferIcon::CheckEnableButton);
}

// Finds the event through the active holiday products; if several are active, the last one in the
// list decides. The button appears only when that event is found and its pictures are ready.
void UIHolidayOfferIcon::CheckEnableButton()
{
    const Ref<LiveOpsMonetizationManager> config = Config();
    std::optional<ShopItemData> last;
    for (const ShopItemData& product : ServiceE().GetPackages()) {
        if (ShopItemRules::IsHolidayOfferActive(product))
            last = product;
    }
    holidayOfferData = last && config ? config->GetCachedTodayHolidayOfferEventFromShopItemData(*last) : nullptr;
    // Hidden first, so every case that fails the test below ends with the button off.
    Button->Object().SetActive(false);
    if (holidayOfferData && config->IsHolidayOfferAssetReady(*holidayOfferData)) {
        Button->Object().SetActive(true);
        CountdownTxt->SetText(TimeFormats::Compact(holidayOfferData->EndDate - Time::Now()));
        // If the event has no button picture, the icon keeps the one it already shows.
        if (const Sprite picture = config->GetOfferAssetTexture(*holidayOfferData, HolidayAsset::button))
            IconImg->Picture = picture;
    }
    GameE().OnEventButtonUpdated();
}

void UIHolidayOfferIcon::OnUpdate()
{
    if (!holidayOfferData || !Button->Object().IsActiveSelf())
        return;
    const TimeSpan left = holidayOfferData->EndDate - Time::Now();
    // The button is hidden and the change announced once; on later frames the active test above
    // returns first. At exactly zero the button still shows.
    if (left < TimeSpan{}) {
        Button->Object().SetActive(false);
        GameE().OnEventButtonUpdated();
        return;
    }
    CountdownTxt->SetText(TimeFormats::Compact(left));
}

void UIHolidayOfferIcon::OnClick()
{
    if (IsDisableClick)
        return;
    GameE().ButtonTap("btn_holiday_offer");
    GameE().OnBtnAddBeeClick();
}

} // namespace quorvel
