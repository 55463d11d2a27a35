/*
 * Builds the cells of the shop's list and keeps them in step with the product they show. Build
 * picks the view class of a kind and lays out one shared template, storing its widgets in the
 * view's references. SetShopItemViewData then clears that template, lets the kind's Fill write its
 * part, and stores the product with its callbacks. From there OnUpdate drives the count-down
 * through RemainingSeconds and RefreshTimer, which runs the timeout action once per fill. Build
 * has to come first, because filling and ticking write through the references it sets.
 */
#include "monetization/shop/ShopItemView.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "monetization/store/HolidayOffer.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "ui/kit/Kit.h"
#include "utils/colors/ColorUtils.h"
#include "utils/dates/TimeFormats.h"
#include "utils/timing/PerformanceUtils.h"
#include "utils/values/OtherUtils.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace quorvel {

using namespace kit;

namespace {

using CustomUtils::OtherUtils::FormatThousand;

// Positions in Amounts and AmountTexts. The array of values in SetAmounts follows the same order,
// so the two must change together.
enum Amount { CoinsAmount, HintsAmount, BullseyesAmount, FirecrackersAmount, BeesAmount };

// Gives bare digits without grouping, so 1500 reads "1500".
std::string Count(int amount)
{
    return fmt::format(std::locale("C"), "{}", amount);
}

// Each kind of cell, as the Part's names go: what it shows of its product.

class ShopItemCoinView final : public ShopItemView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        Title->SetText(FormatThousand(product.Coins));
        SetCaption(product.Bonus);
        // With false the icon's object stays active even when no picture is found; it then holds
        // an empty sprite.
        SetIcon(product, sprites, false);
    }
};

class ShopItemBeesView final : public ShopItemView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        Title->SetText(Count(product.Bees) + " bees");
        SetCaption(product.Description);
        SetIcon(product, sprites, true);
    }
};

class ShopItemBundleView final : public ShopItemView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        Title->SetText(product.Description);
        // The product's field names differ from the pictures beside them: DirectedHints goes to
        // the bullseye row and MultiHints to the firecracker row. Amounts of 0 are passed on as
        // they are, since SetAmounts hides their rows.
        SetAmounts(product.Coins, product.Hints, product.DirectedHints, product.MultiHints, product.Bees);
        Badge->SetText(product.Badge);
        SetIcon(product, sprites, true);
    }
};

class ShopItemRemoveAdsView final : public ShopItemView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        Title->SetText("Remove Ads");
        SetCaption(product.Description);
        SetIcon(product, sprites, false);
    }
};

/// The offers whose window runs out: special bundles, milestone offers and the remove-ads sale.
class ShopItemTimedView : public ShopItemView {
protected:
    // Goes below zero once the window has passed: a Duration of 3600 with 3700 seconds elapsed
    // gives -100, which RefreshTimer takes as over. It reads the stored product, so `data` must be
    // set before the timer is refreshed.
    std::optional<std::int64_t> RemainingSeconds() const override
    {
        return data.Duration - ShopItemRules::ElapsedSeconds(data);
    }
};

/// The sale's name and price are the template's own: only its count-down follows the product.
class ShopItemRemoveAdsSaleView final : public ShopItemTimedView {
protected:
    // Keeps SetShopItemViewData from overwriting the price that Build wrote. The title stays as
    // well, because this kind has no Fill of its own and the reset leaves Title alone.
    bool KeepsTemplateTexts() const override { return true; }
};

class ShopItemSpecialBundleView final : public ShopItemTimedView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        Title->SetText(product.Description);
        // The coins and one more item: the first of hints, bullseyes, firecrackers and bees that it holds.
        const int extra[] = {product.Hints, product.DirectedHints, product.MultiHints, product.Bees};
        int shown[4] = {};
        // Stops at the first positive amount. With no hints, 3 bullseyes and 5 bees, `shown`
        // becomes {0, 3, 0, 0}: the bullseyes appear and the bees do not.
        for (int i = 0; i < 4; ++i) {
            if (extra[i] > 0) {
                shown[i] = extra[i];
                break;
            }
        }
        SetAmounts(product.Coins, shown[0], shown[1], shown[2], shown[3]);
        Badge->SetText(product.Badge);
        SetIcon(product, sprites, false);
    }
};

class ShopItemMilestoneView final : public ShopItemTimedView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        Title->SetText(product.Description);
        SetAmounts(product.Coins, product.Hints, product.DirectedHints, product.MultiHints, product.Bees);
        // The welcome offer has its gift; a milestone offer the coin heap of its rank, kept when the rank has none.
        if (product.Name.starts_with("offer_welcome")) {
            Icon->Picture = theme::Art::GiftBox(theme::GiftColor::Sky);
            return;
        }
        // Ranks count from 1 and coin piles from 0, so Order 3 takes pile 2. The bounds keep the
        // index within the piles that exist.
        if (product.Order >= 1 && product.Order <= theme::Art::CoinPileCount)
            milestoneBadge = theme::Art::CoinPile(product.Order - 1);
        Icon->Picture = milestoneBadge;
    }

private:
    // Starts as the first pile, so the icon has a picture even if the first offer shown has no
    // rank of its own.
    Sprite milestoneBadge = theme::Art::CoinPile(0);
};

class ShopItemLoopBundleView final : public ShopItemView {
public:
    void Fill(const ShopItemData& product, const ShopSprites& sprites) override
    {
        // Runs before RefreshTimer, which SetShopItemViewData calls after Fill and which reads the
        // time limit of the current spending profile.
        if (const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance())
            offers->CheckSpendingProfile();
        Title->SetText(product.Description);
        SetAmounts(product.Coins, product.Hints, product.DirectedHints, product.MultiHints, 0);
        Badge->SetText(product.Badge);
        SetIcon(product, sprites, false);
    }

protected:
    // The limit comes from the spending profile rather than from the product's Duration. Without a
    // manager it is 0, so the count-down drops below zero as soon as a second has elapsed.
    std::optional<std::int64_t> RemainingSeconds() const override
    {
        const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance();
        const std::int64_t limit = offers ? offers->CurrentSpendingProfile().TimeLimit : 0;
        return limit - ShopItemRules::ElapsedSeconds(data);
    }
    // A loop bundle filled with exactly 0 seconds left still shows its zero; its timeout comes at
    // -1.
    bool KeepsZero() const override { return true; }
    bool RefreshesEverySecond() const override { return true; }
};

/// A product of today's holiday event, in that event's name, colour and pictures, counting down to its end.
class ShopItemHolidayOfferView final : public ShopItemView {
public:
    void Fill(const ShopItemData& product, const ShopSprites&) override
    {
        const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
        // Set before anything else because it decides the rest: without an event the cell falls
        // back to the product's own description and RemainingSeconds gives no count-down.
        holidayOfferData = config ? config->GetCachedTodayHolidayOfferEventFromShopItemData(product) : nullptr;
        SetAmounts(product.Coins, product.Hints, product.DirectedHints, product.MultiHints, product.Bees);
        TextStyle style = Title->Style();
        if (!holidayOfferData) {
            Title->SetText(EscapeMarkup(product.Description));
            // A cell that has not shown an event yet has no saved colour, and its current one is
            // still the template's.
            style.color = defaultTitleColor.value_or(style.color);
            Title->SetStyle(style);
            Icon->Picture = {};
            return;
        }
        const HolidayOfferEventType& type = holidayOfferData->Type();
        const bool isS02 = HolidaySetting::IsS02SKU(product.SKU);
        Title->SetText(EscapeMarkup(type.OfferName(isS02)));
        // Saved only once, before the first event colours the title. Saving it on each fill would
        // take an earlier event's colour for the default when the cell is reused.
        if (!defaultTitleColor)
            defaultTitleColor = style.color;
        style.color = CustomUtils::ColorUtils::FromHex(type.TitleTextColor, *defaultTitleColor);
        Title->SetStyle(style);
        Badge->SetText(type.BonusText(isS02));
        // `config` needs no check here: holidayOfferData can only be set when the manager was
        // there.
        Icon->Picture = config->GetOfferAssetTexture(*holidayOfferData, GetImageHolidayAssetFromSku(product.SKU));
        Icon->Type = ImageType::Contain;
        Background->Picture = config->GetOfferAssetTexture(*holidayOfferData, HolidayAsset::inshop_bg);
        // The cell's background shows only if the event has a picture for it. SetShopItemViewData
        // reads this state after Fill to decide on the veil.
        Background->Object().SetActive(bool(Background->Picture));
    }

protected:
    std::optional<std::int64_t> RemainingSeconds() const override
    {
        if (!holidayOfferData)
            return std::nullopt;
        // Rounds down rather than towards zero, so that the offer ends on time: 0.4 seconds after
        // the end gives -1, which is over, where a plain cast would give 0 and keep it running.
        return static_cast<std::int64_t>(std::floor((holidayOfferData->EndDate - Time::Now()).TotalSeconds()));
    }
    std::string TimerText(std::int64_t seconds) const override
    {
        return "LIMITED TIME: " + TimeFormats::Full(TimeSpan::FromSeconds(static_cast<double>(seconds)));
    }

private:
    LiveOpsMonetizationManager::HolidayEvent holidayOfferData;
    std::optional<Color> defaultTitleColor;
};

// Gives each view class a function of the same signature, so that Build can keep them in one
// table.
template <class View>
ShopItemView& Make(SceneObject& object)
{
    return object.Add<View>();
}

} // namespace

// Names must match exactly, including case. The five coin names share one picture, and each failed
// lookup writes a log line.
std::optional<Sprite> ShopSprites::Find(const std::string& name) const
{
    namespace Emoji = theme::Emoji;
    const std::pair<std::string_view, Sprite> known[] = {
        {"coins1", Emoji::Coin()},       {"coins2", Emoji::Coin()},       {"coins3", Emoji::Coin()},
        {"coins4", Emoji::Coin()},       {"coins5", Emoji::Coin()},       {"bees", Emoji::Bee()},
        {"bundle", Emoji::Gift()},       {"removeads", Emoji::NoEntry()}, {"piggybank", Emoji::PiggyBank()},
        {"battlepass", Emoji::Trophy()}, {"holiday", Emoji::Gift()}};
    for (const auto& [key, sprite] : known) {
        if (key == name)
            return sprite;
    }
    Log::Info("no image found :" + name);
    return std::nullopt;
}

// Hours are not split into days and nothing is padded: 7384 seconds gives 2 hrs 3 mins 4 secs, and
// 100000 gives 27 hrs 46 mins 40 secs. RefreshTimer asks for a text only while the offer is not
// over, so negative values do not come from there.
std::string LimitedTimeText(std::int64_t seconds)
{
    return fmt::format("LIMITED TIME: {0} hrs {1} mins {2} secs", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

// A kind without a case of its own gets the tallest cell. Build also derives the look from this
// number: above 300 a cell has the larger icon and the honey fill.
float ShopItemView::Height(Kind kind)
{
    switch (kind) {
    case Kind::Coin:
    case Kind::Bees:
    case Kind::RemoveAds:
    case Kind::RemoveAdsSale: return 192;
    case Kind::Bundle: return 360;
    default: return 408;
    }
}

ShopItemView& ShopItemView::Build(SceneObject& object, Kind kind)
{
    using F = ShopItemView& (*)(SceneObject&);
    // A new Kind needs an entry here, since at() throws std::out_of_range for one that is missing.
    static const std::map<Kind, F> makers{{Kind::Coin, &Make<ShopItemCoinView>},
                                          {Kind::RemoveAds, &Make<ShopItemRemoveAdsView>},
                                          {Kind::RemoveAdsSale, &Make<ShopItemRemoveAdsSaleView>},
                                          {Kind::Bundle, &Make<ShopItemBundleView>},
                                          {Kind::LoopBundle, &Make<ShopItemLoopBundleView>},
                                          {Kind::HolidayOffer, &Make<ShopItemHolidayOfferView>},
                                          {Kind::Bees, &Make<ShopItemBeesView>},
                                          {Kind::SpecialBundle, &Make<ShopItemSpecialBundleView>},
                                          {Kind::Milestone, &Make<ShopItemMilestoneView>}};
    ShopItemView& cell = makers.at(kind)(object);
    const bool isOffer = Height(kind) > 300;
    // Makes one picture-and-number pair and stores its text and its row under the same index,
    // which lets SetAmounts write and hide them together.
    const auto amount = [&cell](int i, Sprite icon) {
        return Row(Picture{.sprite = icon, .size = {60, 60}},
                   Text{.into = &cell.AmountTexts.at(i),
                        .style =
                            theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start))}) |
               Spacing(Step / 2) | Into(&cell.Amounts.at(i));
    };
    namespace Emoji = theme::Emoji;
    const auto texts =
        Column(Text{.into = &cell.Title,
                    .style = theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Heading), Align::Start))},
               Text{.into = &cell.Caption,
                    .style = theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start))},
               amount(CoinsAmount, Emoji::Coin()),
               Row(amount(HintsAmount, Emoji::Hint()), amount(BullseyesAmount, Emoji::Bullseye()),
                   amount(FirecrackersAmount, Emoji::Firecracker()), amount(BeesAmount, Emoji::Bee())) |
                   Spacing(Step)) |
        Spacing(Step) | Across(Align::Start);
    const auto row =
        Row(Picture{.into = &cell.Icon, .size = isOffer ? Vec2{180, 180} : Vec2{120, 120}}, texts | Grow(),
            kit::Button{.into = &cell.BtnPrice, .name = "Buy", .size = Small, .onClick = [&cell] { cell.OnClick(); }}) |
        Spacing(3 * Step) | Padding(Insets::Symmetric(3 * Step, 2 * Step));
    const Color fill = isOffer ? theme::Honey.WithAlpha(0.35f) : theme::Sand;
    // A picture behind the whole cell covers it, cut to its shape rather than shrunk inside it.
    const Modifier covering{[](SceneObject& picture) { picture.Get<Image>()->Type = ImageType::Cover; }};
    // Stacked from back to front: fill, background picture, veil, then the row with the texts. The
    // veil has to lie between the picture and the row to mute the one without covering the other.
    // Picture and veil start hidden.
    Compose(object, Screen{},
            Stack(Surface{.shape = theme::RoundedBox(3 * Step), .color = fill},
                  Picture{.into = &cell.Background} | kit::Fill() | covering | Hidden(),
                  Surface{.shape = theme::RoundedBox(3 * Step), .color = theme::Paper.WithAlpha(0.55f)} | kit::Fill() |
                      Into(&cell.Veil) | Hidden(),
                  row | kit::Fill(), Tag{.into = &cell.Badge, .color = theme::Berry} | At(Anchor::TopRight, {-150, -6}),
                  Text{.into = &cell.Timer,
                       .style = theme::OneLine(theme::OnPaper(theme::TextSize::Caption, theme::Berry))} |
                      Size({900, 48}) | At(Anchor::Bottom, {0, 36})) |
                kit::Fill({.bottom = Step, .top = Step}));
    // Written once here, because SetShopItemViewData does not touch these two texts for a kind
    // that keeps its template's.
    if (kind == Kind::RemoveAdsSale) {
        cell.Title->SetText("Remove Ads");
        cell.BtnPrice->Label->SetText("$2.99");
    }
    return cell;
}

void ShopItemView::SetShopItemViewData(const ShopItemData& product, const ShopSprites& sprites, Purchase onPurchase,
                                       Action onTimeout)
{
    // A reused cell shows nothing of the product it showed before.
    Caption->SetText("");
    Caption->Object().SetActive(false);
    Badge->SetText("");
    SetAmounts(0, 0, 0, 0, 0);
    Icon->Object().SetActive(true);
    Background->Picture = {};
    Background->Object().SetActive(false);
    // Comes after the reset, since a kind writes only what it shows. `data` still holds the
    // previous product at this point, so a Fill has to work from its parameter.
    Fill(product, sprites);
    Veil->SetActive(Background->Object().IsActiveSelf());

    // Stored before RefreshTimer, whose RemainingSeconds reads `data` and which may run the new
    // timeout action within this very call.
    data = product;
    action = std::move(onPurchase);
    timeoutAction = std::move(onTimeout);
    if (!KeepsTemplateTexts())
        BtnPrice->Label->SetText(product.LocalePrice());
    BtnPrice->Object().SetName("Buy " + product.Name);
    // Lets a reused cell report the end of its new product's offer too.
    timedOut = false;
    RefreshTimer(true);
}

// A missing picture clears the icon either way, so none is left from an earlier product;
// `hideWhenMissing` decides only whether the object is switched off as well.
void ShopItemView::SetIcon(const ShopItemData& product, const ShopSprites& sprites, bool hideWhenMissing)
{
    const std::optional<Sprite> sprite = sprites.Find(product.Icon);
    Icon->Picture = sprite.value_or(Sprite{});
    Icon->Object().SetActive(sprite || !hideWhenMissing);
}

void ShopItemView::SetCaption(const std::string& text)
{
    Caption->SetText(text);
    Caption->Object().SetActive(!text.empty());
}

// Shows only the rows with a positive amount: 2500 coins and 3 bees leave the first and the last
// row visible. Calling it with zeros is how a reused cell is cleared.
void ShopItemView::SetAmounts(int coins, int hints, int bullseyes, int firecrackers, int bees)
{
    const int values[] = {coins, hints, bullseyes, firecrackers, bees};
    for (std::size_t i = 0; i < Amounts.size(); ++i) {
        Amounts[i]->SetActive(values[i] > 0);
        AmountTexts[i]->SetText(i == CoinsAmount ? FormatThousand(values[i]) : Count(values[i]));
    }
}

// With 0 seconds left, a cell being filled is over unless KeepsZero, while a running one still
// shows 0 and ends at -1.
void ShopItemView::RefreshTimer(bool atSetUp)
{
    const std::optional<std::int64_t> left = RemainingSeconds();
    Timer->Object().SetActive(left.has_value());
    if (!left)
        return;
    // At set-up an offer with no time left is over, unless its kind still shows 0; later only one below 0 is.
    const bool over = atSetUp && !KeepsZero() ? *left <= 0 : *left < 0;
    if (!over) {
        Timer->SetText(TimerText(*left));
    } else if (!timedOut) {
        // Set before the action runs, so that an action which fills this cell again can clear the
        // flag without it being overwritten afterwards. It also stops later updates from repeating
        // the action.
        timedOut = true;
        Run(timeoutAction);
    }
}

void ShopItemView::OnUpdate()
{
    // Cells without a count-down stop at the first test and never reach the one-second check. The
    // others refresh on every update, unless their kind asks for once a second.
    if (!RemainingSeconds() ||
        (RefreshesEverySecond() && !CustomUtils::PerformanceUtils::IsCanUpdate1Second(secondCountdown)))
        return;
    RefreshTimer(false);
}

void ShopItemView::OnClick() const
{
    // A cell that has not been filled has no action, and calling an empty std::function would
    // throw.
    if (action)
        action(data);
}

} // namespace quorvel
