/*
 * Chooses which offer to bring up when a level starts and books what follows from a purchase. The
 * spending history selects a profile, the profile sets the tier and the waiting times, and the
 * tier with a stored counter selects the product. Offers are tried in a fixed order and the first
 * that succeeds ends the pass, its popup handed to the shared sequence queue. Progress lives in
 * the preferences, while the current profile is held in memory and must be refreshed before it is
 * used.
 */
#include "monetization/store/SpecialBundleMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "monetization/store/ShopItemRules.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "utils/general/Utils.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

constexpr auto PreviousSpendingType = "PreviousSpendingType";

std::vector<SpendingProfile> Table()
{
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    // The default table lets a profile be worked out even while the config manager does not exist.
    return config ? config->SpendingProfileData() : LiveOpsMonetizationConfig::GetSpendingProfileDefault();
}

int HighestLevel()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core ? core->GetHighestLevel() : 0;
}

void LogLoop(const std::string& line)
{
    Log::Info(LogStrings::Loop(line));
}

void LogHoliday(const std::string& line)
{
    Log::Info(LogStrings::Holiday(line));
}

SequenceFunctionMgr& Queue()
{
    // Dereferenced without a test, so the sequence manager must exist before an offer is queued.
    return *SequenceFunctionMgr::Instance();
}

} // namespace

void SpecialBundleMgr::OnRegistered()
{
    // Before the shop and the popups subscribe, so that a purchase is booked before they react to it.
    ServiceE().OnPurchaseSucceeded.Add(*this, &SpecialBundleMgr::OnPurchaseSucceeded);
    ServiceE().GetCurrentUserSpendingType.Add(*this, [this] { return GetUserSpendingType(); });
    GameE().LevelStart.Add(*this, &SpecialBundleMgr::CheckIfHaveSpecialBundle);
    // A starting value for zero spending, which leaves the stored type and tier counters alone.
    // The real history is first read by CheckSpendingProfile.
    currentSpendingProfile = CalculateSpendingProfile(0);
    ReadOlderOfferState();
}

void SpecialBundleMgr::OnStart()
{
    ServiceE().OnRemoteConfigFetched.Add(*this, &SpecialBundleMgr::HandleFetchedRemoteConfigDoneV2);
}

// Returns a fresh vector on each call. Code that keeps an iterator into the products must first
// hold the vector in a local, as the offer searches below do.
std::vector<ShopItemData> SpecialBundleMgr::datas()
{
    return ServiceE().GetPackages();
}

// --- Spending ---

std::vector<BoughtInfo> SpecialBundleMgr::GetSpendingBoughtInfo() const
{
    return SpendingHistory::InWindow(GetAllBoughtInfo(), Time::Now());
}

int SpecialBundleMgr::CalculateSpendingUsdInt100() const
{
    return SpendingHistory::SpendingUsdInt100(GetSpendingBoughtInfo(), ServiceE().GetPackages());
}

SpendingProfile SpecialBundleMgr::CalculateSpendingProfile(int usd)
{
    return quorvel::CalculateSpendingProfile(Table(), usd);
}

void SpecialBundleMgr::CheckSpendingProfile()
{
    currentSpendingProfile = CalculateSpendingProfile(CalculateSpendingUsdInt100());
    // A changed profile means another tier, so both counters go back to 0 and the next offer is
    // the first of the new tier.
    if (currentSpendingProfile.Index != Preferences::GetInt(PreviousSpendingType)) {
        Preferences::SetInt(PreviousSpendingType, currentSpendingProfile.Index);
        Preferences::SetInt(PlayerPrefKey::IndexTierLoopBundleV2, 0);
        Preferences::SetInt(PlayerPrefKey::IndexTierOneTimeOffer, 0);
    }
}

SpendingType SpecialBundleMgr::GetUserSpendingType()
{
    CheckSpendingProfile();
    // The cast relies on the SpendingType values matching the Index values of the profile table.
    return static_cast<SpendingType>(currentSpendingProfile.Index);
}

int SpecialBundleMgr::getCurrentTier() const
{
    const int index = currentSpendingProfile.Index;
    // Indexes 1 to 4 give tiers 2 to 5, so index 3 gives tier 4. Any other index, 0 included,
    // falls back to tier 1.
    return index >= 1 && index <= 4 ? index + 1 : 1;
}

void SpecialBundleMgr::LoadMonetizationConfigCloud(bool isCloud)
{
    if (const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance())
        config->LoadMonetizationConfigCloud(isCloud);
}

// --- The level start ---

void SpecialBundleMgr::CheckIfHaveSpecialBundle(const std::string&, int, bool, GameMode mode)
{
    const Ref<GameCore> core = GameCore::Instance();
    if (mode == GameMode::DailyChallenge || !core || !core->IsFreshGame)
        return;
    // Tier, running time and pauses below are all read from the current profile, so it is brought
    // up to date first.
    CheckSpendingProfile();
    // The order is the priority. A call that returns true has already queued its popup, and the
    // later ones are then not run at all, so their countdowns do not start or advance on this
    // level start.
    if (IsShowOneTimeOffer() || IsShowLoopBundleV2() || IsShowHolidayOffer())
        return;
    if (IsSpecialBundleNotShowedAll()) {
        for (const ShopItemData& product : datas()) {
            // A positive answer has already started the bundle's window, before its popup opens.
            // The loop therefore stops at the first one; going on would start the windows of
            // bundles nobody is shown.
            if (!ShopItemRules::CheckIfCanRenew(product))
                continue;
            // The product is captured by copy because the list it comes from is gone once the loop
            // ends, while the queue may run this later.
            Queue().OpenFunction(SeqFuncType::SpecialBundle, [product] {
                UIWrapper::OpenUI(UIType::PopupSpecialBundle, std::vector<std::any>{product});
                ServiceE().OnReceiveNewOffer();
            });
            // A popup that could not open must not hold the queue; only this flow is ended, never another's.
            if (!UIWrapper::IsOpeningPopupOrTutorial() && Queue().IsRunningFunc(SeqFuncType::SpecialBundle))
                Queue().CloseFunction();
            break;
        }
    }
}

bool SpecialBundleMgr::IsSpecialBundleNotShowedAll()
{
    // One special bundle that never started is enough for true, whatever the state of the others.
    return std::ranges::any_of(
        datas(), [](const ShopItemData& product) { return ShopItemRules::IsSpecialBundleNotShowed(product); });
}

// --- One-time offers ---

bool SpecialBundleMgr::IsLevelShowOneTimeOffer(int level)
{
    for (const int entry : SpecialBundleMgrSetting::oneTimeOfferArr) {
        // The pattern repeats every 300 levels: at level 640 the base is 600, so an entry of 40
        // matches. An entry of 300 or more could never match.
        const int candidate = level / 300 * 300 + entry;
        // Stopping here relies on the entries being in ascending order.
        if (candidate > level)
            break;
        if (candidate == level)
            return true;
    }
    return false;
}

bool SpecialBundleMgr::IsShowOneTimeOffer()
{
    if (isTurnOffOneTimeOffer)
        return false;
    const int highest = HighestLevel();
    // The level of the last shown offer is remembered, so replaying at the same highest level does
    // not bring it up twice.
    if (Preferences::GetInt(PlayerPrefKey::CurrentLevelShowOneTimeOfferKey) == highest ||
        !IsLevelShowOneTimeOffer(highest))
        return false;
    // Steps through 1 and 2 and back to 1: a stored 2 becomes 3 and wraps. The new value is stored
    // only when the popup opens.
    int next = Preferences::GetInt(PlayerPrefKey::IndexTierOneTimeOffer) + 1;
    if (next >= 3)
        next = 1;
    const int tier = getCurrentTier();
    const std::vector<ShopItemData> products = datas();
    const auto product = std::ranges::find_if(products, [tier, next](const ShopItemData& item) {
        return item.TierAndroid == tier && item.IsOneTimeOffer && item.IndexTier == next;
    });
    if (product == products.end())
        return false;
    Queue().OpenFunction(SeqFuncType::OneTimeOffer, [offer = *product, next, highest] {
        // Left gameplay while it waited: nothing is recorded, so the level may offer it again.
        if (!GameCore::IsInAP) {
            Queue().CloseFunction();
            return;
        }
        Preferences::SetInt(PlayerPrefKey::IndexTierOneTimeOffer, next);
        Preferences::SetInt(PlayerPrefKey::CurrentLevelShowOneTimeOfferKey, highest);
        ShopItemRules::SaveTimeStartBundle(offer);
        ShopItemRules::ShowBundle(offer);
        UIWrapper::OpenOneTimeOffer(offer);
        ServiceE().OnReceiveNewOffer();
    });
    return true;
}

// --- Loop bundles ---

std::int64_t SpecialBundleMgr::WaitTimeFirstLoop()
{
    // In seconds. The first loop bundle and the holiday offer share this wait.
    return GameSettings::TIME_WAIT_FIRST_TIME_LOOP_BUNDLEV2();
}

std::int64_t SpecialBundleMgr::IntervalTime() const
{
    return PlayerPrefKey::IsLessOffer() ? currentSpendingProfile.LongWaitInterval : currentSpendingProfile.WaitInterval;
}

DateTime SpecialBundleMgr::TimeShouldShow1stLoopBundle() const
{
    return PlayerPrefKey::GetTimeStartCountDownLoopBundle(Time::Now()).AddSeconds(double(WaitTimeFirstLoop()));
}

DateTime SpecialBundleMgr::TimeShouldShowContinousLoopBundle() const
{
    // The next bundle waits for the last one's running time and then the pause: 7200 and 3600 give
    // 10800 seconds after the start. A purchase stores a running time of 0, so only the pause
    // remains.
    const int running = PlayerPrefKey::GetTimeIntervalLoopBundleKeyV2(currentSpendingProfile.TimeLimit);
    return PlayerPrefKey::GetTimeStartCountDownLoopBundle(Time::Now())
        .AddSeconds(double(running) + double(IntervalTime()));
}

DateTime SpecialBundleMgr::TimeLessOfferModeShouldEnd() const
{
    return PlayerPrefKey::GetLessOfferStartTime(Time::Now())
        .AddSeconds(double(GameSettings::TIME_LESS_OFFER_LOOP_BUNDLEV2));
}

bool SpecialBundleMgr::IsShowLoopBundleV2()
{
    if (isTurnOffLoopBundleV2) {
        LogLoop("LoopBundleV2 Turned Off");
        return false;
    }
    const int highest = HighestLevel();
    if (highest < SpecialBundleMgrSetting::levelStartCountDownLoopBundle_27) {
        LogLoop(fmt::format("Not enough level: {} < {}", highest,
                            SpecialBundleMgrSetting::levelStartCountDownLoopBundle_27));
        return false;
    }
    const DateTime now = Time::Now();
    // Until the first wait is over this has two steps: the first check only starts the clock, and
    // later ones wait for it to run out. After that the continuous schedule takes over.
    if (Preferences::GetInt(PlayerPrefKey::IsFirstTimeCheckLoopBundleV2) == 0) {
        if (Preferences::GetInt(PlayerPrefKey::StartedCountDownLoopBundle) == 0) {
            Preferences::SetInt(PlayerPrefKey::StartedCountDownLoopBundle, 1);
            PlayerPrefKey::SetTimeStartCountDownLoopBundle(now);
            return false;
        }
        if (now <= TimeShouldShow1stLoopBundle())
            return false;
        // Set before a product is looked for, so even if none is found the next check already
        // follows the continuous schedule.
        Preferences::SetInt(PlayerPrefKey::IsFirstTimeCheckLoopBundleV2, 1);
        return IsShowLoopBundleOfferV2(now);
    }
    return now > TimeShouldShowContinousLoopBundle() && IsShowLoopBundleOfferV2(now);
}

bool SpecialBundleMgr::IsShowLoopBundleOfferV2(DateTime checkedAt)
{
    // Steps through 1, 2, 3 and back to 1.
    int next = Preferences::GetInt(PlayerPrefKey::IndexTierLoopBundleV2) + 1;
    if (next >= 4)
        next = 1;
    const int tier = getCurrentTier();
    const std::vector<ShopItemData> products = datas();
    const auto product = std::ranges::find_if(products, [tier, next](const ShopItemData& item) {
        return item.TierAndroid == tier && item.IsLoopBundleV2 && item.IndexTier == next;
    });
    if (product == products.end()) {
        LogLoop("IsShowLoopBundleOfferV2(): false");
        return false;
    }
    LogLoop("IsShowLoopBundleOfferV2(): showing...");
    Queue().OpenFunction(SeqFuncType::LoopBundle, [offer = *product, next, checkedAt] {
        // The manager is looked up again when the queue gets here, as it may be gone by then. The
        // queue must still be released, or the functions behind this one would wait.
        const Ref<SpecialBundleMgr> self = Instance();
        if (!self) {
            Queue().CloseFunction();
            return;
        }
        Preferences::SetInt(PlayerPrefKey::IndexTierLoopBundleV2, next);
        Preferences::SetInt(PlayerPrefKey::IndexLoopBundleActive, offer.IndexLoopBundle);
        // The schedule counts from the moment of the check, while the bundle's own window, saved
        // below, counts from the opening of the popup.
        PlayerPrefKey::SetTimeStartCountDownLoopBundle(checkedAt);
        // Stored so that a later change of profile does not alter the running time already
        // scheduled.
        PlayerPrefKey::SetTimeIntervalLoopBundleKeyV2(self->currentSpendingProfile.TimeLimit);
        ShopItemRules::SaveTimeStartBundle(offer);
        ShopItemRules::ShowBundle(offer);
        UIWrapper::OpenLoopBundleV2(offer);
        self->CountLoopOffer(Time::Now());
        ServiceE().OnReceiveNewOffer();
    });
    return true;
}

void SpecialBundleMgr::CheckLessOfferModeEnd(DateTime now)
{
    const DateTime end =
        PlayerPrefKey::GetLessOfferStartTime(now).AddSeconds(double(GameSettings::TIME_LESS_OFFER_LOOP_BUNDLEV2));
    if (PlayerPrefKey::IsLessOffer() && now > end) {
        // The counter is cleared together with the mode, so the next round starts counting from 0.
        PlayerPrefKey::SetIsLessOffer(false);
        PlayerPrefKey::SetOfferCounter(0);
    }
}

void SpecialBundleMgr::CountLoopOffer(DateTime now)
{
    // An expired mode is ended first, so that this offer counts as the first of the new round
    // instead of being ignored.
    CheckLessOfferModeEnd(now);
    if (PlayerPrefKey::IsLessOffer())
        return;
    // With an OfferCounter of 3, two offers raise the count to 2 and the third switches the mode
    // on. From then on IntervalTime uses the long pause.
    if (PlayerPrefKey::GetOfferCounter() + 1 >= currentSpendingProfile.OfferCounter) {
        PlayerPrefKey::SetIsLessOffer(true);
        PlayerPrefKey::SetLessOfferStartTime(now);
    } else {
        PlayerPrefKey::SetOfferCounter(PlayerPrefKey::GetOfferCounter() + 1);
    }
}

// --- Holiday offers ---

bool SpecialBundleMgr::IsHolidayWaitOver(DateTime now, bool startsWait)
{
    if (startsWait && Preferences::GetInt(PlayerPrefKey::StartedCountDownHolidayOffer) == 0) {
        Preferences::SetInt(PlayerPrefKey::StartedCountDownHolidayOffer, 1);
        Preferences::SetString(PlayerPrefKey::StartedCountDownHolidayOfferTime, now.ToString());
        LogHoliday(fmt::format("Started Countdown {}h", WaitTimeFirstLoop() / 3600));
    }
    const std::optional<DateTime> start =
        DateTime::Parse(Preferences::GetString(PlayerPrefKey::StartedCountDownHolidayOfferTime));
    // A missing or unreadable start restarts the wait from now, even when the caller did not ask
    // to start it.
    if (!start) {
        Preferences::SetString(PlayerPrefKey::StartedCountDownHolidayOfferTime, now.ToString());
        return false;
    }
    const DateTime trigger = start->AddSeconds(double(WaitTimeFirstLoop()));
    if (trigger > now) {
        if (startsWait)
            LogHoliday("Not in time, no trigger, trigger at " + trigger.ToString());
        return false;
    }
    return true;
}

bool SpecialBundleMgr::IsShowHolidayOffer()
{
    if (isTurnOffHolidayOffer || HighestLevel() < SpecialBundleMgrSetting::levelStartCountDownLoopBundle_27)
        return false;
    const DateTime now = Time::Now();
    if (!IsHolidayWaitOver(now, true))
        return false;
    const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
    const auto today = config ? config->FindTodayOffer() : nullptr;
    // Checked before anything is marked as activated, so an offer whose assets are not ready can
    // be tried again at a later level start.
    if (!today || !config->IsHolidayOfferAssetReady(*today))
        return false;
    std::vector<ShopItemData> offered;
    const std::vector<ShopItemData> products = datas();
    // The two products of the event have separate keys, so one can be activated while the other is
    // skipped. Those found now share a single popup.
    for (const bool isS02 : {false, true}) {
        const std::string key = today->GeneratePrefKey(isS02);
        if (Preferences::GetInt(PlayerPrefKey::IsHolidayOfferActivated + key) == 1)
            continue;
        const std::string& sku = today->Type().SKU(isS02);
        const auto product = std::ranges::find_if(
            products, [&sku](const ShopItemData& item) { return item.IsHolidayOffer && item.SKU == sku; });
        if (product == products.end())
            continue;
        // Unlike the one-time and loop offers, activation and start time are stored at once, so
        // the window runs even while the popup waits in the queue.
        Preferences::SetInt(PlayerPrefKey::IsHolidayOfferActivated + key, 1);
        ShopItemRules::SaveTimeStartBundle(*product);
        ShopItemRules::ShowBundle(*product);
        offered.push_back(*product);
        ServiceE().OnReceiveNewOffer();
    }
    if (offered.empty())
        return false;
    Queue().OpenFunction(SeqFuncType::HolidayOffer,
                         [offered = std::move(offered)] { UIWrapper::OpenHolidayOffer(offered); });
    return true;
}

bool SpecialBundleMgr::CanPushNoti1stLoopCheck(DateTime date)
{
    if (isTurnOffHolidayOffer || HighestLevel() < SpecialBundleMgrSetting::levelStartCountDownLoopBundle_27 ||
        Preferences::GetInt(PlayerPrefKey::StartedCountDownHolidayOffer) == 0)
        return false;
    const std::optional<DateTime> start =
        DateTime::Parse(Preferences::GetString(PlayerPrefKey::StartedCountDownHolidayOfferTime));
    if (!start) {
        Preferences::SetString(PlayerPrefKey::StartedCountDownHolidayOfferTime, Time::Now().ToString());
        return false;
    }
    // Compared with the midnight that ends the given date. A wait ending at 18:00 on the 5th is
    // accepted for any time on the 5th, but not on the 4th.
    return start->AddSeconds(double(WaitTimeFirstLoop())) <= date.Date().AddDays(1);
}

// --- Purchases and remote switches ---

void SpecialBundleMgr::OnPurchaseSucceeded(const std::string& sku)
{
    Log::Info("IAP success " + sku);
    const DateTime now = Time::Now();
    // Booked before the events below, so a spending check made by their listeners finds this
    // purchase in the history. Only the date is kept, not the time.
    SpendingHistory::Append({.ShortSKU = Utils::ConvertSKUtoID(sku), .TimePurchased = now.Date()});
    for (const ShopItemData& product : datas()) {
        if (product.SKU != sku)
            continue;
        if (product.IsLoopBundleV2) {
            // Must run before the test below: an expired mode would otherwise still read as on,
            // and this purchase would not start a new one.
            CheckLessOfferModeEnd(now);
            // A bought bundle no longer has time to run, so the pause before the next one starts
            // at the purchase.
            PlayerPrefKey::SetTimeIntervalLoopBundleKeyV2(0);
            PlayerPrefKey::SetTimeStartCountDownLoopBundle(now);
            Preferences::SetInt(PlayerPrefKey::IndexLoopBundleActive, 0);
            if (!PlayerPrefKey::IsLessOffer()) {
                PlayerPrefKey::SetIsLessOffer(true);
                PlayerPrefKey::SetLessOfferStartTime(now);
            }
        }
        if (ShopItemRules::IsRemoveAdsSale299(product)) {
            if (const Ref<GameCore> core = GameCore::Instance())
                core->IsShowRemoveAdsSale299 = false;
            // The flag on GameCore lasts only as long as that object; the preference keeps the
            // choice across sessions.
            Preferences::SetInt(PlayerPrefKey::DontShowRemoveAdsSale299, 1);
        }
        if (product.IsHolidayOffer) {
            const Ref<LiveOpsMonetizationManager> config = LiveOpsMonetizationManager::Instance();
            if (const auto today = config ? config->GetTodayHolidayOfferEventFromSKU(sku) : nullptr) {
                Preferences::SetInt(
                    PlayerPrefKey::IsHolidayOfferBought + today->GeneratePrefKey(HolidaySetting::IsS02SKU(sku)), 1);
                GameE().OnBuyHolidayOffer();
            }
        }
    }
    // Raised after the loop, so that listeners see the updated offer state and the sale check no
    // longer counts a bought holiday offer as active.
    ServiceE().OnPurchaseCompleted();
    GameE().CheckHasSaleInShop();
}

void SpecialBundleMgr::HandleFetchedRemoteConfigDoneV2()
{
    const struct {
        const char* key;
        bool SpecialBundleMgr::*flag;
        const char* stored;
    } switches[] = {
        {"turn_off_loop_bundle_v2", &SpecialBundleMgr::isTurnOffLoopBundleV2,
         PlayerPrefKey::RemoteTurnOffLoopBundleV2Key},
        {"turn_off_onetime_offer", &SpecialBundleMgr::isTurnOffOneTimeOffer, PlayerPrefKey::RemoteTurnOffOneTimeKey},
        {"turn_off_holiday_offer", &SpecialBundleMgr::isTurnOffHolidayOffer,
         PlayerPrefKey::RemoteTurnOffHolidayOfferKey},
    };
    if (!ServiceE().FBGetRemoteConfigData.HasHandlers())
        return;
    for (const auto& [key, flag, stored] : switches) {
        // The switches only go one way here: a value above 0 turns the offer off and stores that,
        // while 0 leaves an earlier switch-off in place.
        if (ServiceE().FBGetRemoteConfigData(key).LongValue > 0) {
            this->*flag = true;
            Preferences::SetInt(stored, 1);
        }
    }
}

} // namespace quorvel
