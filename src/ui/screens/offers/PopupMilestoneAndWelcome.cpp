/*
 * Shows one timed offer and sends its purchase to the store service. Show stores the product in
 * data, and the other methods fill the widgets from there, while OnUpdate rewrites the countdown.
 * OnPurchase only makes the request; success comes back as an event, which closes the popup
 * through its own close button. isPurchasedSuccess carries that outcome to HandleClosePopup, where
 * it decides whether the sale tag is animated.
 */
#include "ui/screens/offers/PopupMilestoneAndWelcome.h"

#include "engine/core/Time.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "ui/kit/Kit.h"
#include "ui/ports/ShopPort.h"
#include "ui/screens/popups/PopupMessage.h"
#include "ui/widgets/ShopItemCurrencyView.h"
#include "utils/general/Utils.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr Vec2 IconSize{372, 372};

// These name functions, not sprites; ShowContents calls them when it needs the pictures.
constexpr auto SpriteCoin = theme::Emoji::Coin;
constexpr auto SpriteHint = theme::Emoji::Hint;
constexpr auto SpriteMultiHint = theme::Emoji::Firecracker;
constexpr auto SpriteDirectHint = theme::Emoji::Bullseye;
constexpr auto SpriteBees = theme::Emoji::Bee;

/// The later the milestone, from 1, the larger its heap. Empty for one that has none.
Sprite SpriteBadge(int order)
{
    // Orders count from 1 and piles from 0, so order 1 takes CoinPile(0). Order 0, or one above
    // CoinPileCount, gives the empty sprite.
    return order >= 1 && order <= theme::Art::CoinPileCount ? theme::Art::CoinPile(order - 1) : Sprite{};
}

TextStyle BadgeStyle(float size)
{
    return theme::OneLine(theme::OnScenery(size));
}

} // namespace

void PopupMilestoneAndWelcome::Build()
{
    using namespace kit;
    const auto item = ShopItemCurrencyView::Piece;
    Ref<PillButton> buy;
    Compose(Object(),
            Dialog{.title = &Name_Text,
                   .onClose = [this] { HandleClosePopup(); },
                   .closeButton = &ButtonClose,
                   .opensSilently = true},
            Badge() | Into(&Obj_Badge),
            Well(Row(item(&CoinItem), item(&HintsItem), item(&FirecrakerItem), item(&BulleyesItem), item(&BeesItem)) |
                 Spacing(4 * Step)),
            Text{.into = &LimitTime_Text, .style = theme::OnPaper(theme::TextSize::Small, theme::Berry)},
            kit::Button{.into = &buy, .name = "Buy", .size = Large, .onClick = [this] { OnPurchase(); }});
    // Compose has to run first, as it fills buy. Only the label is kept, for the price.
    Cost_Text = buy->Label;
}

kit::Piece PopupMilestoneAndWelcome::Badge()
{
    using namespace kit;
    const auto seal = Column(Surface{.shape = theme::Disc(), .color = theme::Berry}, Text{.into = &Txt_ExtraBonus},
                             Text{.into = &Txt_ExtraDes, .style = BadgeStyle(theme::TextSize::Small)});
    // The milestone picture has two handles: IconBadge changes its sprite, and IconMilestone shows
    // or hides it.
    return Stack(Rays{.radius = 264},
                 Picture{.into = &IconWelcome, .sprite = theme::Art::GiftBox(theme::GiftColor::Sky), .size = IconSize},
                 Picture{.into = &IconBadge, .sprite = SpriteBadge(1), .size = IconSize} | Into(&IconMilestone),
                 Sparkles{.size = IconSize},
                 seal | Spacing(0) | Padding(Insets::All(Step)) | Size({240, 240}) | At(Anchor::Right, {-132, 84})) |
           Height(IconSize.y + 4 * Step);
}

void PopupMilestoneAndWelcome::OnCreated()
{
    // The subscription is made once and not per showing, so the event also arrives while the popup
    // is hidden.
    ServiceE().OnPurchaseSucceeded.Add(*this, &PopupMilestoneAndWelcome::OnPurchaseSucceeded);
}

void PopupMilestoneAndWelcome::OnEnabled()
{
    GameE().OnLockInput();
}

void PopupMilestoneAndWelcome::OnDisabled()
{
    GameE().OnReleaseInput();
}

// Taken by value because LocalizePrice passes data itself: the move below then empties a copy, not
// the member it assigns to.
void PopupMilestoneAndWelcome::Show(ShopItemData product)
{
    Sound().PlaySfxPopupOpen();
    data = std::move(product);
    Object().SetActive(true);

    Name_Text->SetText(EscapeMarkup(data.Description));
    Cost_Text->SetText(EscapeMarkup(data.LocalePrice()));
    ShowContents();
    ShowBadge();
    // OnUpdate writes nothing at zero or below, so the first text is set here. The clamp makes an
    // offer that has already run out read 0 hrs 0 mins 0 secs, not negative numbers.
    ShowTimeLeft(std::max<std::int64_t>(SecondsLeft(), 0));

    const std::string screen = "scr_" + Utils::ConvertSKUtoID(data.SKU);
    GameE().ScreenView(screen);
    GameCore::Instance()->ScreenIAPTracking = screen;
}

void PopupMilestoneAndWelcome::ShowContents()
{
    CoinItem->ShowOrHideView(data.Coins, SpriteCoin());
    HintsItem->ShowOrHideView(data.Hints, SpriteHint());
    FirecrakerItem->ShowOrHideView(data.MultiHints, SpriteMultiHint());
    BulleyesItem->ShowOrHideView(data.DirectedHints, SpriteDirectHint());
    BeesItem->ShowOrHideView(data.Bees, SpriteBees());
}

void PopupMilestoneAndWelcome::ShowBadge()
{
    // Both icons and the seal lie inside Obj_Badge, so an offer without a badge text loses the
    // whole picture.
    Obj_Badge->SetActive(!data.Badge.empty());
    if (data.Badge.empty())
        return;

    const bool isWelcome = data.Name.starts_with("offer_welcome");
    IconWelcome->SetActive(isWelcome);
    IconMilestone->SetActive(!isWelcome);
    // An order without a heap yields an empty sprite, which tests false and leaves the present
    // picture in place.
    if (const Sprite heap = SpriteBadge(data.Order); heap && !isWelcome)
        IconBadge->Picture = heap;
    Txt_ExtraDes->SetText(isWelcome ? "MORE" : "VALUE");
    Txt_ExtraBonus->SetStyle(BadgeStyle(isWelcome ? 58 : 64));
    Txt_ExtraBonus->SetText(EscapeMarkup(data.Badge));
}

void PopupMilestoneAndWelcome::OnUpdate()
{
    if (const auto seconds = SecondsLeft(); seconds > 0)
        ShowTimeLeft(seconds);
}

void PopupMilestoneAndWelcome::ShowTimeLeft(std::int64_t seconds)
{
    // Hours are not split into days: 93784 seconds read 26 hrs 3 mins 4 secs.
    LimitTime_Text->SetText(
        fmt::format("LIMITED TIME: {} hrs {} mins {} secs", seconds / 3600, seconds % 3600 / 60, seconds % 60));
}

std::int64_t PopupMilestoneAndWelcome::SecondsLeft() const
{
    // The length of the offer less the time since its start: 3600 seconds long and begun 600
    // seconds ago, it has 3000 left.
    return data.Duration - Utils::ConvertToTimestamp(Time::Now(), Port<ShopPort>().TimeStartBundle(data));
}

void PopupMilestoneAndWelcome::OnPurchase() const
{
    // Without a connection neither the purchase nor the tap is reported; the player gets the popup
    // instead.
    if (UIWrapper::IsNoInternetAndShowPopup())
        return;
    ServiceE().PurchasePackage(data.SKU);
    GameE().ButtonTap("btn_shop_" + Utils::ConvertSKUtoID(data.SKU));
}

void PopupMilestoneAndWelcome::OnPurchaseSucceeded(const std::string& sku)
{
    // Without this test a purchase made elsewhere would leave the flag set, and the next plain
    // close would skip the sale tag animation.
    if (!Object().IsActive())
        return;
    // Set before the click, since the click leads to HandleClosePopup, which reads it.
    isPurchasedSuccess = true;
    ButtonClose->OnClick();
}

void PopupMilestoneAndWelcome::HandleClosePopup()
{
    Object().SetActive(false);
    // Reads the flag and clears it in one step, so that the next showing starts without it.
    if (!std::exchange(isPurchasedSuccess, false))
        GameE().PlaySaleTagAnim(true);
}

} // namespace quorvel
