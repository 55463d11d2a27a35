#include "app/views/ViewSample.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/UserProfile.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "support/driver/Device.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/UIWrapper.h"

#include <chrono>
#include <thread>

namespace quorvel {
namespace {

ShopItemData Product(std::string_view name)
{
    for (const ShopItemData& product : ServiceE().GetPackages()) {
        if (product.Name == name)
            return product;
    }
    throw DriverFailure("the catalogue has no " + std::string(name));
}

/// Today is a holiday of that type, its offers activated and its pictures in.
void Holiday(Player& player, const std::string& type)
{
    UserProfile::Instance()->SetHighestLevel(40);
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    config->setForceEventToday(type, Time::Now().Date());
    config->RefreshHolidayPictures(false);
    const auto today = config->FindTodayOffer();
    if (!today)
        throw DriverFailure("no holiday event of type " + type);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!config->IsHolidayOfferAssetReady(*today)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw DriverFailure("the holiday pictures did not come");
        player.GetDevice().Wait(0.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const bool isS02 : {false, true})
        Preferences::SetInt(PlayerPrefKey::IsHolidayOfferActivated + today->GeneratePrefKey(isS02), 1);
}

const ViewSample Samples[] = {
    {UIType::PopupOneTimeOffer, "offer-one-time",
     [](Player&) { UIWrapper::OpenOneTimeOffer(Product("onetimeoffer21")); }},
    {UIType::PopupLoopBundle, "offer-loop-bundle",
     [](Player&) {
         const ShopItemData product = Product("offer2tier12");
         ShopItemRules::SaveTimeStartBundle(product);
         UIWrapper::OpenLoopBundleV2(product);
     }},
    {UIType::PopupSpecialBundle, "offer-special-bundle",
     [](Player&) {
         const ShopItemData product = Product("specialbundle1");
         ShopItemRules::SaveTimeStartBundle(product);
         UIWrapper::OpenUI(UIType::PopupSpecialBundle, std::vector<std::any>{product});
     }},
    {UIType::HolidayOffer, "offer-holiday",
     [](Player& player) {
         Holiday(player, "ho_blossom");
         UIWrapper::OpenHolidayOffer({Product("holidayoffer01"), Product("holidayoffer02")});
     }},
    {UIType::HolidayOffer, "offer-holiday-lantern",
     [](Player& player) {
         Holiday(player, "ho_lantern");
         UIWrapper::OpenHolidayOffer({Product("holidayoffer02")});
     }},
    {UIType::MainMenuBtnHelper, "offer-holiday-button",
     [](Player& player) {
         Holiday(player, "ho_lantern");
         GameE().OnBuyHolidayOffer();
         player.GetDevice().Wait(1);
     }},
};

} // namespace
} // namespace quorvel
