/*
 * Builds the monetization part of the scene and connects it to the rest of the game through ports,
 * views and feature buttons. InstallMonetization creates the catalogue first, hands its address to
 * the tracking port and the live-ops manager, then adds the purchase managers and the ads policy.
 * The order of the calls matters, since later components read the catalogue or react to events
 * that earlier ones have to handle first. Views and buttons are only registered here, by type or
 * slot; a view such as the purchase sheet is fetched when it is needed.
 */
#include "monetization/Install.h"

#include "engine/scene/SceneObject.h"
#include "game/ports/AdsPort.h"
#include "monetization/ads/AdsMgr.h"
#include "monetization/ads/HouseAdViews.h"
#include "monetization/ads/PopupAdsBreakLoading.h"
#include "monetization/ads/PopupRewardedAds.h"
#include "monetization/ads/WatchAdsForHint.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/piggy/PiggyBankManager.h"
#include "monetization/piggy/UIPiggyBank.h"
#include "monetization/shop/ShopDisplayNew.h"
#include "monetization/store/IAPManager.h"
#include "monetization/store/IAPServices.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/PurchaseSheet.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "platform/Platform.h"
#include "platform/local/SandboxStore.h"
#include "services/ports/ShopCataloguePort.h"
#include "theme/Order.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {
namespace {

/// The catalogue, as the analytics table follows the packs bought from it.
class CatalogueForTracking final : public Component, public ShopCataloguePort {
public:
    // Set by InstallMonetization right after creation and before the port is bound, so a reader
    // that arrives through the port finds it filled.
    Ref<Services::IAPServices> services;

    std::vector<ShopItemData> GetPackages() const override
    {
        // Without a catalogue the answer is an empty list, so callers can loop over the result
        // with no check of their own.
        return services ? services->GetPackages() : std::vector<ShopItemData>{};
    }
    bool IsJustRemoveAds(const ShopItemData& product) const override { return ShopItemRules::IsJustRemoveAds(product); }
};

} // namespace

void InstallMonetization(SceneObject& root)
{
    // The service list starts the catalogue as it is created, first in the tree, so that the catalogue answers
    // before any manager reads it.
    SceneObject& serviceList = root.AddChild("ServiceMgr");
    auto& catalogue = serviceList.Add<Services::IAPServices>();
    serviceList.Add<Services::ServiceMgr>(catalogue);
    auto& tracking = root.AddChild<CatalogueForTracking>("CatalogueForTracking");
    tracking.services = &catalogue;
    Bind<ShopCataloguePort>(tracking);
    root.AddChild<LiveOpsMonetizationManager>("LiveOpsMonetizationManager").catalogue = &catalogue;
    // Before the shop and the popups, so that a purchase is booked before they react to it.
    Bind<OffersPort>(root.AddChild<SpecialBundleMgr>("SpecialBundleMgr"));
    root.AddChild<IAPManager>("IAPManager");
    Bind<PiggyBankPort>(root.AddChild<PiggyBankManager>("PiggyBankManager"));

    // The cast yields null for a store of another kind, and then no sheet is set. The view is
    // looked up when a purchase asks for it, which is why this may come before the view is
    // registered below.
    if (const auto sandbox = std::dynamic_pointer_cast<SandboxStore>(Platform().store)) {
        sandbox->SetSheet([](const StoreProduct& product, std::function<void(bool)> answer) {
            // The answer is owed in both cases: the sheet takes it over when there is one, and
            // otherwise it is given here as a refusal, so that the purchase does not wait on a
            // sheet that never came.
            if (const Ref<PurchaseSheet> sheet = UIWrapper::GetUI<PurchaseSheet>(UIType::PurchaseSheet, true))
                sheet->Show(product, std::move(answer));
            else
                answer(false);
        });
    }
    RegisterView<PurchaseSheet>(UIType::PurchaseSheet, {.order = theme::Order::AlwaysOnTop + 10});
    RegisterView<ShopDisplayNew>(UIType::ShopDisplayNew);
    RegisterView<UIPiggyBank>(UIType::UIPiggyBank);
    RegisterView<PiggyBankInfo>(UIType::PiggyBankInfo);
    RegisterFeatureButton(ButtonSlot::PiggyBank, UIButtonPiggyBank::Build);
    RegisterView<PopupOneTimeOffer>(UIType::PopupOneTimeOffer);
    RegisterView<PopupLoopBundle>(UIType::PopupLoopBundle);
    RegisterView<PopupSpecialBundle>(UIType::PopupSpecialBundle);
    RegisterView<PopupHolidayOffer>(UIType::HolidayOffer);
    RegisterFeatureButton(ButtonSlot::HolidayOffer, UIHolidayOfferIcon::Build);

    // The ads policy reads the catalogue, which answers by now.
    Bind<AdsPort>(root.AddChild<AdsMgr>("AdsMgr"));
    root.AddChild<WatchAdsForHintManager>("WatchAdsForHintManager");
    RegisterFeatureButton(ButtonSlot::WatchAdsForHint, UIButtonWA4H::Build);
    RegisterView<PopupRewardedAds>(UIType::PopupRewardedAds);
    RegisterView<PopupAdsBreakLoading>(UIType::UIAdsBreakLoading);
    RegisterView<HouseAdBanner>(UIType::HouseAdBanner, {.order = theme::Order::AdBanner});
    RegisterView<HouseAdCard>(UIType::HouseAdCard, {.order = theme::Order::AdCard});
}

} // namespace quorvel
