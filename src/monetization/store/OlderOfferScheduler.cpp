// The older offer scheduler of SpecialBundleMgr: welcome offers, milestone offers and first-generation loop bundles.
// Nothing in the game calls it.

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpecialBundleMgr.h"

#include <algorithm>
#include <charconv>

namespace quorvel {
namespace {

// These are matched against product names, not SKUs: the two prefixes at the start, the welcome
// mark anywhere.
constexpr auto RemoveAdsOfferPrefix = "adsoffer599";
constexpr auto WelcomeMark = "welcome";
constexpr auto MilestonePrefix = "offer_ms";

int HighestLevel()
{
    const Ref<GameCore> core = GameCore::Instance();
    // Without a running core the level is 0, which does not pass a gate of 0, since the gates are
    // compared strictly.
    return core ? core->GetHighestLevel() : 0;
}

int Gate(const ShopItemData& product)
{
    return product.Rules ? product.Rules->Level.ValueInt : 0;
}

// The stored start time doubles as the mark that an offer has begun. It says nothing about whether
// the offer is still running.
bool HasStartTime(const ShopItemData& product)
{
    return !Preferences::GetString(ShopItemRules::StartPrefix + product.Name).empty();
}

/// A stored date-time; `missing` when there is none, the earliest moment when it does not read.
DateTime StoredDate(const char* key, DateTime missing)
{
    const std::string text = Preferences::GetString(key);
    if (text.empty())
        return missing;
    // An unreadable text gives the earliest moment, so the time elapsed since it is huge and waits
    // measured from it count as over.
    return DateTime::Parse(text).value_or(DateTime{});
}

double SecondsSince(DateTime start, DateTime now)
{
    // Negative when the start lies after now, for example once the clock is set back; a wait
    // measured from it is then not over.
    return (now - start).TotalSeconds();
}

/// "3-1-" as {3, 1}; what is not a positive number is skipped.
std::vector<int> ReadIndexes(const std::string& text)
{
    std::vector<int> indexes;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('-', begin);
        if (end == std::string::npos)
            end = text.size();
        int value = 0;
        // For "3-1-" the pieces are [0,1) and [2,3), giving 3 and 1, and begin 4 ends the loop.
        // The whole piece must be a number: "3x" stops early, and an empty or overflowing piece
        // returns an error, so these are skipped.
        const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
        if (error == std::errc() && stop == text.data() + end && value > 0)
            indexes.push_back(value);
        begin = end + 1;
    }
    return indexes;
}

std::string WriteIndexes(const std::vector<int>& indexes)
{
    // Writes the form that ReadIndexes reads, {3, 1} as "3-1-". The order is kept, because
    // IsShowLoopBundle relies on the newest index being last.
    std::string text;
    for (const int index : indexes)
        text += std::to_string(index) + "-";
    return text;
}

/// The milestone index of a highest level, 0 for none.
int MilestoneIndex(int level)
{
    // Just the exact levels count: 1000 and 1500 both give 3, while 1501 gives 0.
    switch (level) {
    case 100: return 1;
    case 500: return 2;
    case 1000:
    case 1500: return 3;
    case 2000:
    case 2500: return 4;
    case 3000:
    case 3500: return 5;
    case 4000:
    case 4500: return 6;
    case 5000:
    case 5500: return 7;
    default: return 0;
    }
}

void Announce(const ShopItemData& product)
{
    // The start is saved before the bundle is shown. Callers raise OnReceiveNewOffer themselves,
    // after storing any marks of their own, so that listeners find the new state.
    ShopItemRules::SaveTimeStartBundle(product);
    ShopItemRules::ShowBundle(product);
}

} // namespace

void SpecialBundleMgr::ReadOlderOfferState()
{
    isFirstTimeShowLoopBundle = Preferences::GetInt(PlayerPrefKey::IsFirstTimeShowLoopBundleKey) > 0;
    isTurnOffLoopBundle = Preferences::GetInt(PlayerPrefKey::RemoteConfigTurnOffLoopBundleKey) > 0;
    milestoneAndWelcomeState = Preferences::GetInt(PlayerPrefKey::RemoteConfigMilestoneAndWelcomeStateKey, 0);
    // The default -1 means that no milestone has been announced yet; it equals no level that
    // HighestLevel can report for a player.
    currentLevelMilestone = Preferences::GetInt(PlayerPrefKey::CurrentLevelShowedMilestoneOffer, -1);
}

void SpecialBundleMgr::HandleFetchedRemoteConfigDone()
{
    // With nobody to answer, the values read from the preferences stay in force.
    if (!ServiceE().FBGetRemoteConfigData.HasHandlers())
        return;
    isTurnOffLoopBundle = ServiceE().FBGetRemoteConfigData("android_turn_off_loop_bundle").DoubleValue > 0;
    Preferences::SetInt(PlayerPrefKey::RemoteConfigTurnOffLoopBundleKey, isTurnOffLoopBundle ? 1 : 0);

    const std::int64_t state = ServiceE().FBGetRemoteConfigData("milestone_and_welcome_bundle_state").LongValue;
    // A state outside 0 to 3 is ignored and the last accepted one kept. The loop bundle switch has
    // already been stored by then.
    if (state < 0 || state > 3)
        return;
    milestoneAndWelcomeState = static_cast<int>(state);
    Preferences::SetInt(PlayerPrefKey::RemoteConfigMilestoneAndWelcomeStateKey, milestoneAndWelcomeState);
    // States 0 and 3 leave the user property as it was.
    if (state == 1)
        ServiceE().SetUserProperty(GameSettings::UserProperty_Experiment_Id, "m_control");
    else if (state == 2)
        ServiceE().SetUserProperty(GameSettings::UserProperty_Experiment_Id, "monetize_wb");
}

bool SpecialBundleMgr::IsShowWelcomeBundleAndMilestone() const
{
    return milestoneAndWelcomeState == 2 || milestoneAndWelcomeState == 3;
}

bool SpecialBundleMgr::IsAlreadyShowRemoveAdsBundle() const
{
    return std::ranges::any_of(datas(), [](const ShopItemData& product) {
        return product.Name.starts_with(RemoveAdsOfferPrefix) && HasStartTime(product);
    });
}

// Tells whether the remove-ads offer and its wait are over, which is the condition for loop
// bundles. It is more than a query: it can store a start time, change the first-time flag and,
// through IsShowingWelcomeBundle, announce an offer. Without a remove-ads offer in the catalogue
// the answer stays false.
bool SpecialBundleMgr::IsDoneShowRemoveAdsBundle()
{
    const std::vector<ShopItemData> products = datas();
    const auto offer = std::ranges::find_if(
        products, [](const ShopItemData& product) { return product.Name.starts_with(RemoveAdsOfferPrefix); });
    if (offer == products.end())
        return false;
    // A player who already has no ads and is past the gate gets a start time without being shown
    // the offer, so that the wait below can run out for them too.
    if (GameSettings::IS_REMOVED_AD && Gate(*offer) < HighestLevel() && !HasStartTime(*offer))
        ShopItemRules::SaveTimeStartBundle(*offer);
    if (!HasStartTime(*offer))
        return false;
    // The first call to get this far finds 0, sets the flag and stores 1; the next finds 1 and
    // clears it. IsShowLoopBundle gives up while the flag is set, so one call passes without a
    // loop bundle.
    isFirstTimeShowLoopBundle = Preferences::GetInt(PlayerPrefKey::IsFirstTimeShowLoopBundleKey) == 0;
    if (isFirstTimeShowLoopBundle)
        Preferences::SetInt(PlayerPrefKey::IsFirstTimeShowLoopBundleKey, 1);
    // Widened to 64 bits before adding, so that the duration plus the wait cannot overflow an int.
    const bool over = ShopItemRules::ElapsedSeconds(*offer) >=
                      std::int64_t{offer->Duration} + GameSettings::TIME_WAIT_FROM_END_REMOVE_ADS;
    // Welcome offers come in only before the first loop bundle has a stored time. The test of
    // `over` stands first, so no welcome offer is announced while the remove-ads wait is running.
    if (IsShowWelcomeBundleAndMilestone() && Preferences::GetString(PlayerPrefKey::TimeLoopBundleShowKey).empty())
        return over && !IsShowingWelcomeBundle();
    return over;
}

// Announces the first active welcome offer that has not begun, at most one per call. When none is
// left, it reports whether a begun one is still within its duration plus the wait after it.
bool SpecialBundleMgr::IsShowingWelcomeBundle()
{
    const std::vector<ShopItemData> products = datas();
    const auto isWelcome = [](const ShopItemData& product) {
        return product.Name.find(WelcomeMark) != std::string::npos;
    };
    const auto fresh = std::ranges::find_if(products, [&](const ShopItemData& product) {
        return product.Active && isWelcome(product) && !HasStartTime(product);
    });
    if (fresh != products.end()) {
        Announce(*fresh);
        ServiceE().OnReceiveNewOffer();
        return true;
    }
    return std::ranges::any_of(products, [&](const ShopItemData& product) {
        return isWelcome(product) && HasStartTime(product) &&
               ShopItemRules::ElapsedSeconds(product) <
                   std::int64_t{product.Duration} + GameSettings::TIME_WAIT_FROM_END_WELCOME_BUNDLE;
    });
}

bool SpecialBundleMgr::IsShowMilestoneOffer()
{
    if (!IsShowWelcomeBundleAndMilestone())
        return false;
    const std::vector<ShopItemData> products = datas();
    const int level = HighestLevel();
    // A level that was already handled gives 0, so staying on level 500 does not announce its
    // offer again and the call goes on to the repeat below.
    const int index = level == currentLevelMilestone ? 0 : MilestoneIndex(level);
    if (index > 0) {
        // Recorded before the product is looked up, so a milestone without a matching offer is
        // used up as well.
        currentLevelMilestone = level;
        Preferences::SetInt(PlayerPrefKey::CurrentLevelShowedMilestoneOffer, level);
        const auto offer = std::ranges::find_if(products, [index](const ShopItemData& product) {
            return product.Active && product.Name.starts_with(MilestonePrefix) && product.Order == index;
        });
        if (offer == products.end())
            return false;
        Announce(*offer);
        // The count is 1 after the first showing and 2 after the repeat or a purchase, and above 1
        // nothing is repeated. A new milestone sets it back to 1 under its own name.
        Preferences::SetInt(PlayerPrefKey::NumberShowedMilestoneOffer, 1);
        Preferences::SetString(PlayerPrefKey::NameShowedMilestoneOffer, offer->Name);
        ServiceE().OnReceiveNewOffer();
        return true;
    }
    if (Preferences::GetInt(PlayerPrefKey::NumberShowedMilestoneOffer) > 1)
        return false;
    const std::string name = Preferences::GetString(PlayerPrefKey::NameShowedMilestoneOffer);
    const auto again = std::ranges::find_if(products, [&name](const ShopItemData& product) {
        // The name is emptied by a purchase, hence the guard. The repeat is due once the duration
        // and the wait have both passed since the start.
        return !name.empty() && product.Name == name && HasStartTime(product) &&
               ShopItemRules::ElapsedSeconds(product) >=
                   std::int64_t{product.Duration} + GameSettings::TIME_WAIT_MILESTONE;
    });
    if (again == products.end())
        return false;
    Announce(*again);
    Preferences::SetInt(PlayerPrefKey::NumberShowedMilestoneOffer, 2);
    ServiceE().OnReceiveNewOffer();
    return true;
}

bool SpecialBundleMgr::IsShowLoopBundle()
{
    // The order matters: IsDoneShowRemoveAdsBundle updates the first-time flag that is read after
    // it, and it must not run, with its side effects, when loop bundles are turned off.
    if (isTurnOffLoopBundle || !IsDoneShowRemoveAdsBundle() || isFirstTimeShowLoopBundle)
        return false;
    const Ref<UserProfile> profile = UserProfile::Instance();
    if (!profile)
        return false;
    const DateTime now = Time::Now();
    const DateTime lastShow = StoredDate(PlayerPrefKey::TimeLoopBundleShowKey, now);
    // A purchase stores 0 here, which leaves only TIME_BETWEEN_2_LOOP_BUNDLE to wait before the
    // next bundle.
    const int interval =
        Preferences::GetInt(PlayerPrefKey::TimeIntervalLoopBundleKey, GameSettings::TIME_INTERVAL_LOOP_BUNDLE);
    const bool firstOfTierMissing = Preferences::GetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey).empty();
    const DateTime firstOfTier = StoredDate(PlayerPrefKey::TimeShowFirstBundleOfTierKey, now);
    const double sinceShow = SecondsSince(lastShow, now);

    // A player who bought nothing for a long while returns to the first tier.
    if (Preferences::GetInt(PlayerPrefKey::IsPurchasedLoopBundleKey) == 0 && sinceShow > interval &&
        SecondsSince(firstOfTier, now) > GameSettings::TIME_WAIT_RESET_TIER) {
        profile->Tier() = 1;
        profile->SaveUserProfileToDisk();
        // Restarts the tier's clock, so another reset needs the full waiting time again.
        Preferences::SetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey, now.ToString());
    }
    if (sinceShow < double(interval) + GameSettings::TIME_BETWEEN_2_LOOP_BUNDLE)
        return false;

    std::vector<int> shown = ReadIndexes(Preferences::GetString(PlayerPrefKey::IndexLoopBundleShowed));
    const int highest = HighestLevel();
    // From level 50 on two shown bundles are remembered, below that one; a longer list is cut to
    // its newest entry. At level 60 {3, 1} stays and {3, 1, 2} becomes {2}; at level 20 {3, 1}
    // becomes {1}.
    if (shown.size() > (highest >= 50 ? 2U : 1U))
        shown.erase(shown.begin(), shown.end() - 1);

    std::vector<ShopItemData> candidates;
    for (const ShopItemData& product : datas()) {
        // The gate is strict: a bundle with level 20 opens at 21. Remembered indexes are left out,
        // so a bundle does not follow itself.
        if (product.IsLoopBundle && product.Tier == profile->Tier() && Gate(product) < highest &&
            std::ranges::find(shown, product.IndexLoopBundle) == shown.end())
            candidates.push_back(product);
    }
    if (candidates.empty())
        return false;
    const ShopItemData& drawn = candidates[Random().Range(0, static_cast<int>(candidates.size()))];
    // Checked after the draw: an inactive bundle means no offer from this call. None of the marks
    // below are written, so a later call draws anew.
    if (!drawn.Active)
        return false;
    Announce(drawn);
    // Appended last, as the trimming above keeps the end of the list.
    shown.push_back(drawn.IndexLoopBundle);
    Preferences::SetString(PlayerPrefKey::IndexLoopBundleShowed, WriteIndexes(shown));
    Preferences::SetInt(PlayerPrefKey::IndexLoopBundleActive, drawn.IndexLoopBundle);
    // Cleared for the new bundle: the fall to the first tier asks whether anything was bought
    // since the latest showing.
    Preferences::SetInt(PlayerPrefKey::IsPurchasedLoopBundleKey, 0);
    if (firstOfTierMissing)
        Preferences::SetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey, now.ToString());
    Preferences::SetString(PlayerPrefKey::TimeLoopBundleShowKey, now.ToString());
    // Puts back the full interval after a purchase had set it to 0.
    Preferences::SetInt(PlayerPrefKey::TimeIntervalLoopBundleKey, GameSettings::TIME_INTERVAL_LOOP_BUNDLE);
    ServiceE().OnReceiveNewOffer();
    return true;
}

void SpecialBundleMgr::OnPurchaseSucceededV1(const std::string& sku)
{
    const std::string milestone = Preferences::GetString(PlayerPrefKey::NameShowedMilestoneOffer);
    for (const ShopItemData& product : datas()) {
        if (product.SKU != sku)
            continue;
        // Buying the milestone offer ends its repeat: the count goes to 2 and the name is emptied.
        if (!milestone.empty() && product.Name == milestone) {
            Preferences::SetInt(PlayerPrefKey::NumberShowedMilestoneOffer, 2);
            Preferences::SetString(PlayerPrefKey::NameShowedMilestoneOffer, "");
        }
        if (product.IsLoopBundle) {
            if (const Ref<UserProfile> profile = UserProfile::Instance()) {
                // One tier up per purchase, and a player at MAX_USER_TIER stays there. The break
                // below keeps a second product with the same SKU from raising it again.
                profile->Tier() = std::min(profile->Tier() + 1, GameSettings::MAX_USER_TIER);
                profile->SaveUserProfileToDisk();
            }
            // Without this key the next bundle shown stores its own time as the start of the new
            // tier.
            Preferences::DeleteKey(PlayerPrefKey::TimeShowFirstBundleOfTierKey);
            Preferences::SetInt(PlayerPrefKey::IsPurchasedLoopBundleKey, 1);
            Preferences::SetInt(PlayerPrefKey::IndexLoopBundleActive, 0);
            Preferences::DeleteKey(PlayerPrefKey::IndexLoopBundleShowed);
            Preferences::SetInt(PlayerPrefKey::TimeIntervalLoopBundleKey, 0);
            // The shortened wait runs from the purchase, not from when the bundle was shown.
            Preferences::SetString(PlayerPrefKey::TimeLoopBundleShowKey, Time::Now().ToString());
            break;
        }
        if (ShopItemRules::IsRemoveAdsSale299(product)) {
            // Switched off twice: in the running core for this session, and in the preferences for
            // later starts.
            if (const Ref<GameCore> core = GameCore::Instance())
                core->IsShowRemoveAdsSale299 = false;
            Preferences::SetInt(PlayerPrefKey::DontShowRemoveAdsSale299, 1);
        }
    }
}

} // namespace quorvel
