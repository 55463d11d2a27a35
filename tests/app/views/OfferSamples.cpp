#include "app/views/ViewSample.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "support/driver/Device.h"
#include "support/driver/LiveEvents.h"
#include "support/driver/Progress.h"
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

/// Starts a level from the home screen of one who has reached it, and waits for the offer that the game queues at
/// the start of a fresh classic level.
void MeetAtLevelStart(Player& player, int level, UIType offer)
{
    ReachLevel(player, level);
    player.Tap("Play");
    player.WaitUntil([] { return GameCore::IsInAP && !GameCore::Instance()->isMenuAnimationRunning; },
                     "the level starts");
    player.WaitUntil([offer] { return UIWrapper::IsUIOpening(offer); }, "the offer comes");
}

/// The first wait for the loop bundles, and the one for the holiday offers, begin at the first level start past their
/// level; a save in which it began two days ago, longer than either waits.
void LoopBundleWaitBegan()
{
    Preferences::SetInt(PlayerPrefKey::StartedCountDownLoopBundle, 1);
    PlayerPrefKey::SetTimeStartCountDownLoopBundle(Time::Now() - TimeSpan::FromDays(2));
}

void HolidayWaitBegan()
{
    Preferences::SetInt(PlayerPrefKey::StartedCountDownHolidayOffer, 1);
    Preferences::SetString(PlayerPrefKey::StartedCountDownHolidayOfferTime,
                           (Time::Now() - TimeSpan::FromDays(2)).ToString());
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
    // The offers that the game queues at a level's start, one at a time: a one-time offer on its levels, a loop
    // bundle once its wait is over, the day's holiday offers once theirs is, and otherwise a special bundle not yet
    // shown. The timed offers start at level 27; the first special bundle at 15.
    {UIType::PopupOneTimeOffer, "offer-one-time-at-level-start",
     [](Player& player) {
         MeetAtLevelStart(player, SpecialBundleMgrSetting::oneTimeOfferArr[0], UIType::PopupOneTimeOffer);
     }},
    {UIType::PopupLoopBundle, "offer-loop-bundle-at-level-start",
     [](Player& player) {
         LoopBundleWaitBegan();
         MeetAtLevelStart(player, 30, UIType::PopupLoopBundle);
     }},
    {UIType::HolidayOffer, "offer-holiday-at-level-start",
     [](Player& player) {
         // The next holiday on the schedule, eight days on; the loop bundles' wait begins at this start.
         player.GetDevice().SkipDays(8);
         LiveOpsMonetizationManager::Instance()->RefreshHolidayPictures(false);
         WaitForTheHolidayPictures(player);
         HolidayWaitBegan();
         MeetAtLevelStart(player, 30, UIType::HolidayOffer);
     }},
    {UIType::PopupSpecialBundle, "offer-special-bundle-at-level-start",
     [](Player& player) { MeetAtLevelStart(player, 20, UIType::PopupSpecialBundle); }},
};

} // namespace
} // namespace quorvel
