/*
 * Shows the store's catalogue as a scrolling list of cells and passes purchases on to the service
 * events. ConstructPackage filters and sorts the products into packagesData, which the list reads
 * back through GetNumberOfCells, GetCellViewSize and GetCellView. Build has to come first, since
 * it creates the list, and Init then connects this class as its source. Store events, each opening
 * and the cells themselves cause a rebuild. Closing either ends the shop's flow or leads to the
 * offer of coins for an ad.
 */
#include "monetization/shop/ShopDisplayNew.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/DecorationPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "monetization/ports/RewardedCoinsPort.h"
#include "monetization/store/ShopItemRules.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/general/Utils.h"
#include "utils/logging/LogStrings.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <algorithm>

namespace quorvel {

using namespace kit;

namespace {

constexpr float ListHeight = 1400;

} // namespace

void ShopDisplayNew::Build()
{
    // The first cell's badge stands out over its top edge, into the room that the list leaves above it.
    const auto list = [this](SceneObject& object) {
        Scroller = object.Add<ListView>(ListOptions{.spacing = Step, .padding = {.top = 2 * Step}});
    };
    Compose(Dialog{.heading = "Shop", .title = &TxtTile, .onClose = [this] { OnButtonClose(); }},
            Custom{"List", list} | Size({1098, ListHeight}));
    // From here the screen can be reached as ShopPort; ConstructPackage itself asks for the
    // holiday offer that way.
    Bind<ShopPort>(*this);
}

void ShopDisplayNew::Init()
{
    // The source is connected once; later calls change nothing. The first rows are built with
    // `init` true, which leaves out the reload.
    if (inited)
        return;
    inited = true;
    Scroller->SetSource(*this);
    ConstructPackage(true);
}

void ShopDisplayNew::AddListener()
{
    ServiceEvents& services = ServiceE();
    // Copied into the handlers, as this local is gone by the time they run.
    const auto rebuild = [this] { ConstructPackage(false); };
    services.OnPurchaseSucceeded.Add(*this, [rebuild](const std::string&) { rebuild(); });
    // A failed purchase changes no row, so unlike the other store events here it is only logged.
    services.OnPurchaseFailed.Add(*this, [](const std::string& reason) { Log::Info("Purchase's failed : " + reason); });
    services.OnRestoreIAPSucceeded.Add(*this, [rebuild](const std::string&) {
        rebuild();
        Log::Info("Restore purchase success");
    });
    services.OnRestoreIABFailed.Add(*this, [rebuild] {
        rebuild();
        Log::Info("Restore purchase fail");
    });
    services.OnReceiveNewOffer.Add(*this, rebuild);
    // The event's own values are dropped: the reward is the fixed amount from GameSettings,
    // whatever the ad reported.
    services.OnRewardVideoRewarded.Add(
        *this, [this](const std::string&, const std::string&, double) { OnRewardVideoRewarded(); });
}

void ShopDisplayNew::OnRewardVideoRewarded()
{
    // Only for an ad the shop itself asked for; the ad offered when the shop closes pays through its own popup, which
    // goes by the other kind of ad.
    const Ref<GameCore> core = GameCore::Instance();
    if (!core || (core->CurrentWatchAdType != WatchAdType::Shop_Open &&
                  core->CurrentWatchAdType != WatchAdType::Shop_Out_Of_Coin))
        return;
    core->Profile().AddCoin(GameSettings::COIN_RECEIVED_WATCHED_ADS, GameSettingsTracking::RewardedAds, "", -1, -1,
                            true);
}

void ShopDisplayNew::OnEnabled()
{
    if (GameE().ScreenView.HasHandlers()) {
        // Raised, and the screen's name kept for purchase tracking, only when something listens to
        // ScreenView.
        GameE().ScreenView("scr_shop");
        GameCore::Instance()->ScreenIAPTracking = "scr_shop";
    }
    GameE().OnShopOpened();
    Sound().PlaySfxPopupOpen();
    TxtTile->Tint = Port<DecorationPort>().GetColorTextCurrentBackground(-1);
    // Purchases, preferences and offers may have changed while the shop was closed, so the rows
    // are built anew at each opening.
    ConstructPackage(false);
}

void ShopDisplayNew::OnDisabled()
{
    GameE().OnShopClosed();
}

// Picks the cell's layout from the product's name; the first match wins. The test for special
// products stands last, so a special one named "bundle..." still gets the Bundle cell. No match
// gives an empty result, and ConstructPackage leaves the product out.
std::optional<ShopItemView::Kind> ShopDisplayNew::KindOf(const ShopItemData& product)
{
    using Kind = ShopItemView::Kind;
    const std::string& name = product.Name;
    if (name.starts_with("bees"))
        return Kind::Bees;
    if (name.starts_with("offer2tier"))
        return Kind::LoopBundle;
    if (name.starts_with("holidayoffer"))
        return Kind::HolidayOffer;
    if (name.starts_with("bundle"))
        return Kind::Bundle;
    if (name.starts_with("coins"))
        return Kind::Coin;
    if (name == "removeads599")
        return Kind::RemoveAds;
    if (name == "removeadssale")
        return Kind::RemoveAdsSale;
    if (name.starts_with("offer_ms") || name.starts_with("offer_welcome"))
        return Kind::Milestone;
    if (product.Special && product.Active)
        return Kind::SpecialBundle;
    return std::nullopt;
}

void ShopDisplayNew::ConstructPackage(bool init)
{
    using namespace ShopItemRules;
    Log::Info(LogStrings::Shop(std::string("ConstructPackage init=") + (init ? "True" : "False")));
    // Read once before the loop, so that all products are judged by the same state.
    const int loopBundle = Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive);
    const std::string milestone = Preferences::GetString(PlayerPrefKey::NameShowedMilestoneOffer);
    const bool adsRemoved = GameSettings::IS_REMOVED_AD;
    // Gathered apart from packagesData and moved in at the end, so that the list never reads a
    // half-built set.
    std::vector<ShopItemData> rows;
    for (const ShopItemData& product : ServiceE().GetPackages()) {
        if (product.IsOneTimeOffer)
            continue;
        // One rule that accepts the product is enough; the checks after this one can only take it
        // out again.
        if (!(IsShopItem(product) || ShopItemRules::IsAvaiable(product) ||
              ShopItemRules::IsLoopBundleV2Active(product, loopBundle) ||
              ShopItemRules::IsWelcomeAndMilestoneBundleActive(product, milestone) ||
              Port<ShopPort>().IsHolidayOfferActive(product)))
            continue;
        // Sold from the piggy bank's own screen instead.
        if (product.IsPiggyBank())
            continue;
        // This sale has two further conditions: the flag on GameCore, and that it is still
        // available. When only the second fails, that is written to the preferences as well.
        if (ShopItemRules::IsRemoveAdsSale299(product)) {
            if (!GameCore::Instance()->IsShowRemoveAdsSale299)
                continue;
            if (!IsAvaliableAdsSale299(product)) {
                Preferences::SetInt(PlayerPrefKey::DontShowRemoveAdsSale299, 1);
                continue;
            }
        }
        // An owned remove-ads product is not sold again.
        if (product.RemovesAds && IsJustRemoveAds(product) && (adsRemoved || DidPurchases(product)))
            continue;
        // A row with no cell is left out here, so that the list's indexes never shift while it asks for cells.
        if (!KindOf(product)) {
            Log::Error("view nullll: " + product.Name);
            continue;
        }
        rows.push_back(product);
    }
    // Stable, so that rows equal in both keys keep the catalogue's order.
    std::ranges::stable_sort(rows, [](const ShopItemData& a, const ShopItemData& b) {
        // The kind decides first and Order only within a kind: a row of kind 1 with Order 9 comes
        // before one of kind 2 with Order 1.
        const int kindA = GetTypeOrder(a), kindB = GetTypeOrder(b);
        return kindA != kindB ? kindA < kindB : a.Order < b.Order;
    });
    packagesData = std::move(rows);
    if (!init)
        Scroller->ReloadInPlace();
}

int ShopDisplayNew::GetNumberOfCells() const
{
    return static_cast<int>(packagesData.size());
}

float ShopDisplayNew::GetCellViewSize(int dataIndex) const
{
    // ConstructPackage keeps only rows that have a kind, so the optional holds a value here.
    // KindOf has to go on giving the same answer for a stored row, or this dereference loses its
    // ground.
    return ShopItemView::Height(*KindOf(packagesData.at(static_cast<std::size_t>(dataIndex))));
}

ListCell& ShopDisplayNew::GetCellView(ListView& list, int dataIndex)
{
    const ShopItemData& product = packagesData.at(static_cast<std::size_t>(dataIndex));
    const ShopItemView::Kind kind = *KindOf(product);
    // The kind is part of the key, so a cell that is used again already has the layout for its
    // kind.
    auto& cell =
        list.TakeCell("Kind" + std::to_string(static_cast<int>(kind)),
                      [kind](SceneObject& object) -> ShopItemView& { return ShopItemView::Build(object, kind); });
    // The cell may call back after the screen is gone, so the handler holds this reference and
    // tests it first.
    const Ref<ShopDisplayNew> self(this);
    cell.SetShopItemViewData(
        product, sprites, [this](const ShopItemData& bought) { OnPurchase(bought); },
        [self] {
            // Put off to the next frame because the rebuild replaces packagesData and reloads the
            // list, which must not happen while one of its cells is still running its own
            // callback.
            if (self)
                PostToNextFrame(*self, [self] { self->ConstructPackage(false); });
        });
    return cell;
}

void ShopDisplayNew::OnPurchase(const ShopItemData& product)
{
    // Without a connection the player gets a message, and neither the purchase nor the tap event
    // follows.
    if (UIWrapper::IsNoInternet()) {
        UIWrapper::OpenPopupMessage(GameSettings::NOCONNECTION);
        return;
    }
    ServiceE().PurchasePackage(product.SKU);
    GameE().ButtonTap("btn_shop_" + Utils::ConvertSKUtoID(product.SKU));
}

void ShopDisplayNew::OnButtonClose()
{
    GameCore& core = *GameCore::Instance();
    UIWrapper::CloseUI(UIType::ShopDisplayNew);
    // The offer opens only if its port is bound, an ad is ready and today's count is below the
    // cap: with a cap of 3, a count of 2 still offers and 3 does not. The port is tested for being
    // bound before it is asked.
    if (!IsBound<RewardedCoinsPort>() || !Port<RewardedCoinsPort>().IsRewardedCoinsReady() ||
        core.TotalRewardedAdsInShopPerDay >= GameSettings::MAX_REWARDED_ADS_SHOP_PER_DAY) {
        core.StartAdsBreakTimer(true);
        // Only the shop's own flow ends here: a shop opened from the coin counter over a lesson leaves it running.
        SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Shop);
        return;
    }
    // On this path the ads break timer is not started and the shop's flow is not ended here.
    UIWrapper::OpenUI(UIType::PopupRewardedAds);
}

void ShopDisplayNew::Hide()
{
    // Hiding counts as closing, so it can also lead to the rewarded offer.
    OnButtonClose();
}

// Like the checks below, only forwards to ShopItemRules, which ConstructPackage asks too, so that
// a rule is changed in one place.
bool ShopDisplayNew::IsAvaiable(const ShopItemData& product) const
{
    return ShopItemRules::IsAvaiable(product);
}

bool ShopDisplayNew::IsLoopBundleV2Active(const ShopItemData& product, int index) const
{
    return ShopItemRules::IsLoopBundleV2Active(product, index);
}

bool ShopDisplayNew::IsWelcomeAndMilestoneBundleActive(const ShopItemData& product, const std::string& name) const
{
    return ShopItemRules::IsWelcomeAndMilestoneBundleActive(product, name);
}

bool ShopDisplayNew::IsHolidayOfferActive(const ShopItemData& product) const
{
    return ShopItemRules::IsHolidayOfferActive(product);
}

bool ShopDisplayNew::IsRemoveAdsSale299(const ShopItemData& product) const
{
    return ShopItemRules::IsRemoveAdsSale299(product);
}

DateTime ShopDisplayNew::TimeStartBundle(const ShopItemData& product) const
{
    return ShopItemRules::TimeStartBundle(product);
}

Ref<ShopDisplayNew> UIWrapper::GetShopDisplayNew()
{
    return GetUI<ShopDisplayNew>(UIType::ShopDisplayNew, false);
}

} // namespace quorvel
