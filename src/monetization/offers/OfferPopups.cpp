/*
 * Builds and runs the three product popups and opens offers through UIWrapper. OpenView takes a
 * product out of the UIData and hands it to the popup's own Show, which keeps it in data and fills
 * the widgets that Build laid out, so Build has to run first. A buy leaves through the service
 * events and comes back as OnPurchaseSucceeded, which closes the popup, while the close button
 * runs HandleClosePopup. Either way the queued flow is ended through EndFlow. The two timed popups
 * work out the time left afresh from the product's elapsed seconds instead of counting a stored
 * number down.
 */
#include "monetization/offers/OfferPopups.h"

#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "monetization/shop/ShopItemView.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/ShopItemCurrencyView.h"
#include "utils/general/Utils.h"
#include "utils/timing/PerformanceUtils.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

constexpr Vec2 IconSize{300, 300};

void EndFlow()
{
    if (const Ref<SequenceFunctionMgr> sequence = SequenceFunctionMgr::Instance())
        sequence->CloseFunction();
}

// Hands back the label and the whole disc through the two references, so that ShowBadge can set
// the text and hide the badge as one object.
kit::Piece Badge(Ref<TextLabel>* text, Ref<SceneObject>* into)
{
    using namespace kit;
    return Stack(Surface{.shape = theme::Disc(), .color = theme::Berry},
                 Text{.into = text, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Small))}) |
           Size({200, 200}) | Into(into);
}

} // namespace

// --- What the product popups share ---

void OfferPopupBase::AddListener()
{
    // The call goes through the virtual method, so PopupOneTimeOffer answers with its own override
    // and the other two popups with the base's.
    ServiceE().OnPurchaseSucceeded.Add(*this, [this](const std::string& sku) { OnPurchaseSucceeded(sku); });
}

void OfferPopupBase::OpenView(const UIData& uiData)
{
    UIViewBase::OpenView(uiData);
    // The openers pack the product as element 0 of a std::any vector, so the type named here must
    // match the packed one.
    Show(Param<ShopItemData>(uiData, 0));
}

void OfferPopupBase::OnEnabled()
{
    // The lock follows the enabled state and not Show, because LocalizePrice calls Show again on a
    // popup that may already be open. OnDisabled gives it back.
    GameE().OnLockInput();
}

void OfferPopupBase::OnDisabled()
{
    GameE().OnReleaseInput();
}

kit::Piece OfferPopupBase::Contents(bool withBees)
{
    using namespace kit;
    // Each call ties one row to the member that Show fills later. Without bees, BeesItem gets no
    // row here, so a popup that passes false must not touch it.
    const auto item = ShopItemCurrencyView::Piece;
    if (withBees)
        return Well(
            Row(item(&CoinItem), item(&HintsItem), item(&FirecrakerItem), item(&BulleyesItem), item(&BeesItem)) |
            Spacing(4 * Step));
    return Well(Row(item(&CoinItem), item(&HintsItem), item(&FirecrakerItem), item(&BulleyesItem)) | Spacing(4 * Step));
}

kit::Dialog OfferPopupBase::Frame()
{
    // Fills Name_Text and ButtonClose, which Show and OnPurchaseSucceeded rely on. The dialog
    // itself opens silently since each Show plays the opening sound.
    return kit::Dialog{.title = &Name_Text,
                       .onClose = [this] { HandleClosePopup(); },
                       .closeButton = &ButtonClose,
                       .opensSilently = true};
}

kit::Piece OfferPopupBase::Showcase(Sprite icon)
{
    using namespace kit;
    return Stack(Rays{.radius = 220}, Picture{.into = &Icon, .sprite = std::move(icon), .size = IconSize},
                 Badge(&Badge_Text, &Obj_Badge) | At(Anchor::Right, {-96, 72})) |
           Height(IconSize.y + 2 * Step);
}

void OfferPopupBase::ComposeTimed(const kit::Piece& contents)
{
    using namespace kit;
    Ref<PillButton> buy;
    Compose(Frame(), Showcase(), contents,
            Text{.into = &LimitTime_Text, .style = theme::OnPaper(theme::TextSize::Small, theme::Berry)},
            kit::Button{.into = &buy, .name = "BuyOffer", .size = Large, .onClick = [this] { OnPurchase(); }});
    // Compose has to come first, as it fills buy. Only the label is kept, and Show writes the
    // price into it.
    Cost_Text = buy->Label;
}

void OfferPopupBase::ShowBadge()
{
    // The wording comes from the product's data, so it is escaped to keep its characters from
    // being read as markup. An empty badge hides the disc as well.
    Badge_Text->SetText(EscapeMarkup(data.Badge));
    Obj_Badge->SetActive(!data.Badge.empty());
}

void OfferPopupBase::Track(const std::string& prefix) const
{
    // One name serves both the screen event and ScreenIAPTracking, so the two cannot differ. Each
    // Show overwrites the latter with the product shown last.
    const std::string screen = prefix + Utils::ConvertSKUtoID(data.SKU);
    GameE().ScreenView(screen);
    if (const Ref<GameCore> core = GameCore::Instance())
        core->ScreenIAPTracking = screen;
}

std::string OfferPopupBase::LimitedTime(std::int64_t seconds)
{
    // 93784 seconds give 26 hrs 3 mins 4 secs: hours are not carried into days and nothing is
    // padded. A negative value would print negative parts, so callers clamp or test it first.
    return fmt::format("LIMITED TIME: {} hrs {} mins {} secs", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void OfferPopupBase::OnPurchase() const
{
    // Offline the tap ends here, with neither a purchase nor a button event sent.
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    ServiceE().PurchasePackage(data.SKU);
    GameE().ButtonTap("btn_shop_" + Utils::ConvertSKUtoID(data.SKU));
}

void OfferPopupBase::OnPurchaseSucceeded(const std::string&)
{
    // A purchase can succeed while this popup is hidden, and then there is nothing to close and no
    // flow of its own to end.
    if (!Object().IsActive())
        return;
    // Set ahead of the click, because the click leads to HandleClosePopup, which reads the flag.
    isPurchasedSuccess = true;
    ButtonClose->Click();
}

void OfferPopupBase::HandleClosePopup()
{
    UIWrapper::CloseUI(Type());
    EndFlow();
    // The exchange reads and clears the flag in one step, so the next product shown in this popup
    // starts as not bought. The sale tag plays only when the popup closes without a purchase.
    if (!std::exchange(isPurchasedSuccess, false))
        GameE().PlaySaleTagAnim(true);
}

// --- The loop bundle ---

void PopupLoopBundle::Build()
{
    ComposeTimed(Contents(false));
}

std::int64_t PopupLoopBundle::RemainTime() const
{
    // The limit comes from the current spending profile and not from the product: a limit of 3600
    // with 3000 seconds elapsed leaves 600. Without the manager the limit is 0, so the offer
    // counts as over once a second has passed.
    const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance();
    const std::int64_t limit = offers ? offers->CurrentSpendingProfile().TimeLimit : 0;
    return limit - ShopItemRules::ElapsedSeconds(data);
}

void PopupLoopBundle::Show(ShopItemData product)
{
    Sound().PlaySfxPopupOpen();
    // Has to run before RemainTime below, which reads the time limit of the current profile.
    if (const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance())
        offers->CheckSpendingProfile();
    data = std::move(product);
    Object().SetActive(true);
    remainTime = RemainTime();
    _update = 0;
    Name_Text->SetText(EscapeMarkup(data.Description));
    Cost_Text->SetText(EscapeMarkup(data.LocalePrice()));
    CoinItem->ShowOrHideView(data.Coins, theme::Emoji::Coin());
    HintsItem->ShowOrHideView(data.Hints, theme::Emoji::Hint());
    FirecrakerItem->ShowOrHideView(data.MultiHints, theme::Emoji::Firecracker());
    BulleyesItem->ShowOrHideView(data.DirectedHints, theme::Emoji::Bullseye());
    ShowBadge();
    // The clamp shows zeros for an offer that has already run out, until OnUpdate closes it.
    LimitTime_Text->SetText(LimitedTime(std::max<std::int64_t>(remainTime, 0)));
    // An icon that is not found sets an empty sprite, so the picture of an earlier product does
    // not stay.
    Icon->Picture = ShopSprites{}.Find(data.Icon).value_or(Sprite{});
    Track("scr_loopbundles_");
}

void PopupLoopBundle::OnUpdate()
{
    // Lets the work through about once a second, with _update carrying the time between frames.
    if (!CustomUtils::PerformanceUtils::IsCanUpdate1Second(_update))
        return;
    remainTime = RemainTime();
    if (remainTime < 0) {
        // An offer that runs out hides and ends its flow, so that the popup queue goes on; it is no sale to point
        // the sale tag at.
        UIWrapper::CloseUI(Type());
        EndFlow();
        return;
    }
    LimitTime_Text->SetText(LimitedTime(remainTime));
}

// --- The one-time offer ---

void PopupOneTimeOffer::Build()
{
    using namespace kit;
    // Not built with ComposeTimed, since this offer has no clock: LimitTime_Text stays unset and
    // must not be used in this popup.
    Ref<PillButton> buy;
    Compose(Frame(),
            Column(Showcase(theme::Emoji::Gift()),
                   Text{.into = &Bonus_Text, .text = "Only once!", .style = theme::OnPaper(theme::TextSize::Body)},
                   Contents(true),
                   kit::Button{.into = &buy, .name = "BuyOffer", .size = Large, .onClick = [this] { OnPurchase(); }}) |
                Spacing(2 * Step) | Into(&PanelOffer),
            Column(Body{.text = "Are you sure? This offer will not come back."}) | Into(&PanelYesNo) | Hidden());
    Cost_Text = buy->Label;
}

void PopupOneTimeOffer::Show(ShopItemData product)
{
    Sound().PlaySfxPopupOpen();
    PanelOffer->SetActive(true);
    PanelYesNo->SetActive(false);
    data = std::move(product);
    Object().SetActive(true);
    Name_Text->SetText(EscapeMarkup(data.Description));
    Cost_Text->SetText(EscapeMarkup(data.LocalePrice()));
    const auto row = [](ShopItemCurrencyView& view, int amount, Sprite icon) {
        amount > 0 ? view.ShowView(std::move(icon), amount) : view.HideView();
    };
    row(*CoinItem, data.Coins, theme::Emoji::Coin());
    row(*HintsItem, data.Hints, theme::Emoji::Hint());
    row(*FirecrakerItem, data.MultiHints, theme::Emoji::Firecracker());
    row(*BulleyesItem, data.DirectedHints, theme::Emoji::Bullseye());
    row(*BeesItem, data.Bees, theme::Emoji::Bee());
    // The badge's wording goes to Bonus_Text in this popup, so the disc on the picture stays
    // hidden.
    Obj_Badge->SetActive(false);
    if (!data.Badge.empty())
        Bonus_Text->SetText(EscapeMarkup(data.Badge));
    Track("scr_");
}

void PopupOneTimeOffer::OnPurchaseSucceeded(const std::string&)
{
    if (!Object().IsActive())
        return;
    isPurchasedSuccess = true;
    // Closes directly and not through the close button, so HandleClosePopup does not run. The sale
    // tag therefore plays after a purchase too, unlike in the base.
    GameE().PlaySaleTagAnim(true);
    UIWrapper::CloseUI(UIType::PopupOneTimeOffer);
    EndFlow();
}

// --- The special bundle ---

void PopupSpecialBundle::Build()
{
    using namespace kit;
    // There are just two slots, coins and one booster. HintsItem and the other booster members of
    // the base stay unset here.
    const auto item = ShopItemCurrencyView::Piece;
    ComposeTimed(Well(Row(item(&CoinItem), item(&SecondItem)) | Spacing(6 * Step)));
}

std::int64_t PopupSpecialBundle::RemainTime() const
{
    // The length comes from the product itself: a Duration of 7200 with 1800 seconds elapsed
    // leaves 5400.
    return data.Duration - ShopItemRules::ElapsedSeconds(data);
}

void PopupSpecialBundle::Show(ShopItemData product)
{
    Sound().PlaySfxPopupOpen();
    // Must precede the rest, as RemainTime, ShowBadge and Track all read data.
    data = std::move(product);
    Object().SetActive(true);
    Name_Text->SetText(EscapeMarkup(data.Description));
    Cost_Text->SetText(EscapeMarkup(data.LocalePrice()));
    CoinItem->ShowView(theme::Emoji::Coin(), data.Coins);
    // The first booster that the bundle holds, each with its own picture.
    if (data.Hints > 0)
        SecondItem->ShowView(theme::Emoji::Hint(), data.Hints);
    else if (data.MultiHints > 0)
        SecondItem->ShowView(theme::Emoji::Firecracker(), data.MultiHints);
    else if (data.DirectedHints > 0)
        SecondItem->ShowView(theme::Emoji::Bullseye(), data.DirectedHints);
    else if (data.Bees > 0)
        SecondItem->ShowView(theme::Emoji::Bee(), data.Bees);
    else
        SecondItem->HideView();
    ShowBadge();
    LimitTime_Text->SetText(LimitedTime(std::max<std::int64_t>(RemainTime(), 0)));
    Icon->Picture = ShopSprites{}.Find(data.Icon).value_or(Sprite{});
    Track("scr_specialbundles_");
}

void PopupSpecialBundle::OnUpdate()
{
    if (const std::int64_t seconds = RemainTime(); seconds > 0)
        LimitTime_Text->SetText(LimitedTime(seconds));
}

namespace {

/// An offer interrupts play: no ads break may come over it. Its clock is kept for the next level.
void StopAdsBreakUnderAnOffer()
{
    if (const Ref<GameCore> core = GameCore::Instance())
        core->StopAdsBreakTimer(false);
}

} // namespace

namespace UIWrapper {

void OpenOneTimeOffer(const ShopItemData& product)
{
    // std::any holds its own copy of the product, so the caller's object need not outlive the
    // call.
    OpenUI(UIType::PopupOneTimeOffer, std::vector<std::any>{product});
    StopAdsBreakUnderAnOffer();
}

void OpenLoopBundleV2(const ShopItemData& product)
{
    OpenUI(UIType::PopupLoopBundle, std::vector<std::any>{product});
    StopAdsBreakUnderAnOffer();
}

void OpenHolidayOffer(const std::vector<ShopItemData>& products)
{
    // The whole list travels as a single element, not as one element per product, so the receiver
    // has to read a vector at index 0.
    OpenUI(UIType::HolidayOffer, std::vector<std::any>{products});
    StopAdsBreakUnderAnOffer();
}

} // namespace UIWrapper

} // namespace quorvel
