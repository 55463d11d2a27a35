/*
 * Sells a decoration for coins, or puts on an owned one, in a single dialog that shows one of four
 * panels at a time. Opening the view is followed by Init, which stores the item that the button
 * handlers later read and lets Refresh pick the panel. Buying checks the item, its ownership and
 * the coins again, then pays, records the item and turns the same dialog to its use-now panel.
 * Putting the item on goes through ChangeItem, at once or when a flight effect ends, depending on
 * which screen opened the popup.
 */
#include "progression/decoration/UIPopupConfirmDecor.h"

#include "engine/motion/Tween.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CoinCounterPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/DecorationPopups.h"
#include "progression/decoration/DecorationSetting.h"
#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

// These values index `objs`, so their order has to match its four slots. They are separate from
// PopupDecorType, which Refresh maps onto them.
enum Panel : std::size_t { Confirm, GoToShop, UseNow, NotAvailable };

constexpr int CoinsTab = 1;

// The name goes into the tracking text of a purchase. A value outside the three cases gives an
// empty string.
const char* GroupName(DecorGroup group)
{
    switch (group) {
    case DecorGroup::Background: return "Background";
    case DecorGroup::Tile: return "Tile";
    case DecorGroup::Avatar: return "Avatar";
    }
    return "";
}

} // namespace

void UIPopupConfirmDecor::Build()
{
    using namespace kit;
    using namespace theme;
    // The confirm and shop panels each need a price row of their own, so `into` names the member
    // that receives that row's label.
    const auto price = [](Ref<TextLabel>* into) {
        return Row(Picture{.sprite = Emoji::Coin(), .size = {72, 72}},
                   Text{.into = into, .style = OneLine(OnPaper(TextSize::Heading))}) |
               Spacing(Step);
    };
    // Panels start hidden, so the dialog has no panel to show until Refresh chooses one.
    const auto panel = [this](std::size_t index, auto... pieces) {
        return Column(pieces...) | Into(&objs.at(index)) | Hidden();
    };
    Compose(Dialog{.title = &TxtTitle, .onClose = [this] { OnClose(); }},
            Stack(Picture{.into = &ImgIcon, .size = {288, 288}},
                  Text{.into = &TxtW, .text = "W", .style = OneLine(OnPaper(TextSize::Title))}) |
                Size({288, 288}),
            panel(Confirm,
                  Row(Stack(Text{.into = &TxtNonSaleCoinConfirm, .style = OneLine(OnPaper(TextSize::Body))},
                            Surface{.shape = Pill(), .color = Berry, .margin = Insets::Symmetric(-Step, 27)}),
                      Stack(Surface{.shape = Disc(), .color = Berry},
                            Text{.into = &saleTag, .style = OnPaper(TextSize::Caption, White)}) |
                          Size({120, 120})) |
                      Spacing(2 * Step) | Into(&ObjSale) | Hidden(),
                  price(&TxtCoinConfirm),
                  kit::Button{.into = &BtnBuy, .name = "Buy", .text = "Buy", .onClick = [this] { OnBtnConfirmBuy(); }}),
            panel(GoToShop, price(&TxtCoinGoToShop),
                  kit::Button{.name = "GoToShop",
                              .text = "Get coins",
                              .style = Secondary,
                              .onClick = [this] { OnButtonGoToShopClick(); }}),
            panel(UseNow, kit::Button{.name = "UseNow", .text = "Use now", .onClick = [this] { OnBtnUseNow(); }}),
            panel(NotAvailable, Body{.text = "This item is not available here yet."},
                  kit::Button{.name = "OK", .text = "OK", .style = Quiet, .onClick = [this] { OnClose(); }}));
}

// Copies the item into members, because the purchase and the flight effect use it after the
// caller's references may be gone.
void UIPopupConfirmDecor::Init(PopupDecorType kind, DecorGroup group, const Sprite& icon, const DecorationData& data,
                               OpenUIPopupConfirmDecorFrom from)
{
    itemType = group;
    itemData = data;
    itemIcon = icon;
    openFrom = from;
    ImgIcon->Picture = icon;
    ImgIcon->Type = group == DecorGroup::Background ? ImageType::Cover : ImageType::Simple;
    TxtW->Object().SetActive(group == DecorGroup::Tile);
    if (const Ref<DecorationManager> decoration = DecorationManager::Instance())
        TxtW->Tint = decoration->GetColorTextCurrentTile(data.Id);
    // A sale switches this button off and nothing else in the class switches it on again, so a
    // reused popup depends on this line.
    BtnBuy->SetInteractable(true);
    Refresh(kind);
}

// Exactly one panel is active afterwards. OnClose relies on that when it looks at the use-now
// panel.
void UIPopupConfirmDecor::changePopUp(std::size_t panel, const char* title)
{
    for (std::size_t i = 0; i < objs.size(); ++i)
        objs.at(i)->SetActive(i == panel);
    TxtTitle->SetText(title);
}

void UIPopupConfirmDecor::Refresh(PopupDecorType kind)
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    if (!decoration)
        return;
    const DecorationConfig& config = decoration->DecorConfigIns;
    const int price = config.GetPrice(itemType, itemData.Type);
    const int normal = config.GetNormalPrice(itemType, itemData.Type);
    // The sale is a fraction, turned into whole percent by rounding. With 0.29 the product can
    // land just under 29, and a plain cast would show 28.
    const int percent = int(std::lround(config.GetSalePercent(itemType, itemData.Type) * 100));
    switch (kind) {
    case PopupDecorType::Confirm:
        changePopUp(Confirm, "CONFIRM PURCHASE");
        TxtCoinConfirm->SetText(std::to_string(price));
        // The badge needs both a percentage and a price that is really lower: 1000 down to 750 at
        // 0.25 shows "25% OFF", while equal prices hide it.
        ObjSale->SetActive(percent > 0 && price < normal);
        TxtNonSaleCoinConfirm->SetText(std::to_string(normal));
        saleTag->SetText(fmt::format("{}%\nOFF", percent));
        break;
    case PopupDecorType::NotEnoughCoin:
        changePopUp(GoToShop, "NOT ENOUGH COINS");
        TxtCoinGoToShop->SetText(std::to_string(price));
        break;
    case PopupDecorType::Use: changePopUp(UseNow, "YOU OWN THIS ITEM"); break;
    case PopupDecorType::NotAvailable: changePopUp(NotAvailable, "SPECIAL ITEM"); break;
    }
}

// Runs its checks from the cheapest to the coin balance, and each one that fails leaves before
// coins or ownership change. Three of them turn the dialog to the panel that explains why.
void UIPopupConfirmDecor::OnBtnConfirmBuy()
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    // One purchase a tap: the button stays off while the panel turns to its success.
    if (!decoration || !BtnBuy->IsInteractable())
        return;
    Sound().PlaySfxButton();
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    // Only an item that this catalogue has, and that the player does not own yet, is sold.
    const std::optional<DecorationData> item = decoration->FindDecorationData(itemType, itemData.Id);
    // The price depends on the type, so an item whose type differs from the catalogue's is refused
    // instead of being sold at another type's price.
    if (!item || item->Type != itemData.Type)
        return Refresh(PopupDecorType::NotAvailable);
    if (decoration->IsDecorItemBought(itemType, itemData.Id))
        return Refresh(PopupDecorType::Use);
    // Read again at the tap, so the charge follows the current configuration and not the label
    // drawn earlier.
    const int price = decoration->DecorConfigIns.GetPrice(itemType, itemData.Type);
    UserProfile& profile = *UserProfile::Instance();
    // Holding exactly the price is enough: 500 coins buy an item at 500 and leave 0.
    if (profile.Coin() < price)
        return Refresh(PopupDecorType::NotEnoughCoin);
    BtnBuy->SetInteractable(false);

    profile.AddCoin(-price, fmt::format(fmt::runtime(GameSettingsTracking::BuyDecoration), GroupName(itemType)),
                    GameSettingsTracking::BuyDecor, GameCore::Instance()->GetLevelTracking(), -1, true);
    // The item is recorded before the event goes out, so handlers of the event already find it
    // owned.
    decoration->AddDecorationId(itemType, itemData.Id);
    GameE().BuyDecoration(itemData.Id, itemType, price);
    if (Preferences::GetInt(DecorationSetting::FirstTimeBuyDecorKey) <= 0)
        Preferences::SetInt(DecorationSetting::FirstTimeBuyDecorKey, 1);

    // The card is the parent of the panels. It shrinks for 0.3 seconds, changes panel while it has
    // no size, waits 0.15 and grows for 0.3, about 0.75 seconds in all. The purchase is complete
    // before this starts.
    SceneObject& card = *objs.at(Confirm)->Parent();
    Tweens::Scale(card, 0, 0.3f).SetId(*this).OnComplete([this, &card] {
        changePopUp(UseNow, "SUCCESSFUL");
        Tweens::Scale(card, 1, 0.3f).SetDelay(0.15f).SetId(*this).OnComplete([] { Sound().PlaySfxCollectCoin(); });
    });
}

void UIPopupConfirmDecor::OnButtonGoToShopClick()
{
    Sound().PlaySfxButton();
    Port<CoinCounterPort>().OpenShop("Out Of Coin", CoinsTab, true);
    CloseView(false);
}

void UIPopupConfirmDecor::OnBtnUseNow()
{
    Sound().PlaySfxButton();
    CloseView(false);
    // From the leaderboard the item is put on at once, with no flight.
    if (openFrom == OpenUIPopupConfirmDecorFrom::Leaderboard)
        return ChangeItem();
    // The item flies to where it shows, and is put on as it lands.
    const Ref<UIPopupConfirmDecor> self(*this);
    // A tile passes its own id and other groups pass -1, so tile 7 gives 7 and an avatar gives -1.
    // The last argument is the group's number here, but -1 in OnClose.
    UIWrapper::OpenPopupDecorEffect(
        itemIcon,
        [self] {
            if (self)
                self->ChangeItem();
        },
        itemType == DecorGroup::Tile ? itemData.Id : -1, int(itemType));
}

// Ownership is checked again here because the call can come from an effect's callback, well after
// the tap.
void UIPopupConfirmDecor::ChangeItem()
{
    const Ref<DecorationManager> decoration = DecorationManager::Instance();
    if (!decoration || !decoration->IsDecorItemBought(itemType, itemData.Id))
        return;
    switch (itemType) {
    case DecorGroup::Background: decoration->GetBackground(itemData.Id, false); break;
    case DecorGroup::Tile: decoration->ChangeTile(itemData.Id); break;
    case DecorGroup::Avatar: decoration->ChangeAvatar(itemData.Id); break;
    }
    if (openFrom == OpenUIPopupConfirmDecorFrom::Decoration)
        UIWrapper::ReloadUIDecoration();
}

void UIPopupConfirmDecor::OnClose()
{
    Sound().PlaySfxButton();
    // Read before the view closes, since the panel's state decides whether the flight to the
    // collection follows.
    const bool wasBought = objs.at(UseNow)->IsActiveSelf();
    CloseView(false);
    if (!wasBought || openFrom != OpenUIPopupConfirmDecorFrom::Decoration)
        return;
    // What was just bought flies to the collection and waits there with a mark.
    const DecorGroup group = itemType;
    // Group and id are copied so that the callback needs nothing from the closed popup.
    const int id = itemData.Id;
    UIWrapper::OpenPopupDecorEffect(
        itemIcon,
        [group, id] {
            if (const Ref<DecorationManager> decoration = DecorationManager::Instance()) {
                // Both marks are set before the screen refreshes its notification and reloads, so
                // that it draws the new state.
                decoration->SetNewItemStatus(group, true, id);
                decoration->SetNewCollectionSeenStatus(group, true);
            }
            if (const Ref<UIDecoration> screen = UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI))
                screen->HandleNotificationMark();
            UIWrapper::ReloadUIDecoration();
        },
        group == DecorGroup::Tile ? id : -1, -1);
}

// The view has to be open first: Init writes to widgets that Build creates.
void UIWrapper::OpenPopupConfirmDecor(PopupDecorType kind, DecorGroup group, const Sprite& icon,
                                      const DecorationData& data, OpenUIPopupConfirmDecorFrom from)
{
    OpenUI(UIType::UIPopupConfirmDecor);
    if (const Ref<UIPopupConfirmDecor> popup = GetUI<UIPopupConfirmDecor>(UIType::UIPopupConfirmDecor))
        popup->Init(kind, group, icon, data, from);
}

// Init is not run here, so the caller gets the popup with whatever item it last held.
Ref<UIPopupConfirmDecor> UIWrapper::GetUIPopupConfirmDecor(bool openUI)
{
    return GetUI<UIPopupConfirmDecor>(UIType::UIPopupConfirmDecor, openUI);
}

} // namespace quorvel
