#pragma once

#include "engine/core/DateTime.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/OffersPort.h"
#include "monetization/store/SpendingProfile.h"
#include "utils/singletons/Singleton.h"

#include <cstdint>
#include <vector>

namespace quorvel {

struct SpecialBundleMgrSetting {
    /// The one-time offer levels within each block of 300 levels.
    static constexpr int oneTimeOfferArr[] = {40, 61, 91, 123, 143, 161, 186, 219, 240, 265, 294};
    static constexpr int totalDayCheck = 30;
    /// Loop bundles and holiday offers run from this highest level on.
    static constexpr int levelStartCountDownLoopBundle_27 = 27;
};

/// The scheduler of the timed offers and the player's spending. At each fresh start of a classic level it queues at
/// most one offer popup: the one-time offer, the loop bundle, the day's holiday offers or a special bundle, in that
/// order, each for the player's spending tier. Every purchase is booked here before the offers react to it; a
/// restored product is no new spending and is not booked.
class SpecialBundleMgr : public Singleton<SpecialBundleMgr>, public OffersPort {
public:
    std::vector<BoughtInfo> GetAllBoughtInfo() const { return SpendingHistory::Read(); }
    std::vector<BoughtInfo> GetSpendingBoughtInfo() const;
    int CalculateSpendingUsdInt100() const override;
    static SpendingProfile CalculateSpendingProfile(int usd);
    /// Refreshes the current profile; a change of profile restarts both offer rotations.
    void CheckSpendingProfile();
    SpendingType GetUserSpendingType();
    const SpendingProfile& CurrentSpendingProfile() const { return currentSpendingProfile; }

    void LoadMonetizationConfigCloud(bool isCloud) override;

    /// The level-start check.
    void CheckIfHaveSpecialBundle(const std::string& levelID, int level, bool isResume, GameMode mode);
    bool IsShowOneTimeOffer();
    bool IsShowLoopBundleV2();
    bool IsShowHolidayOffer();
    bool IsSpecialBundleNotShowedAll();
    /// Books a delivered purchase.
    void OnPurchaseSucceeded(const std::string& sku);
    void HandleFetchedRemoteConfigDoneV2();
    /// The holiday notifications may go out on that day.
    bool CanPushNoti1stLoopCheck(DateTime date);

    DateTime TimeShouldShow1stLoopBundle() const;
    DateTime TimeShouldShowContinousLoopBundle() const;
    DateTime TimeLessOfferModeShouldEnd() const;
    std::int64_t IntervalTime() const;
    static std::int64_t WaitTimeFirstLoop();

    /// The offers' tier, 1 to 5, from the spending profile.
    int getCurrentTier() const;
    static bool IsLevelShowOneTimeOffer(int level);

    bool isTurnOffLoopBundleV2 = false;
    bool isTurnOffOneTimeOffer = false;
    bool isTurnOffHolidayOffer = false;

    // The older scheduler of welcome offers, milestone offers and first-generation loop bundles. Nothing in the game
    // calls it, so these offers never start; the shop shows such a product only while a start time restored from
    // the cloud keeps it active.

    /// The older remote switches: the first-generation loop bundle and the welcome and milestone state.
    void HandleFetchedRemoteConfigDone();
    bool IsShowWelcomeBundleAndMilestone() const;
    /// Some remove-ads offer has started.
    bool IsAlreadyShowRemoveAdsBundle() const;
    /// The remove-ads offer, started once ads are removed, is over and its pause after it too.
    bool IsDoneShowRemoveAdsBundle();
    /// Starts the welcome offer on the first ask; then whether one is still running or pausing.
    bool IsShowingWelcomeBundle();
    /// Starts the milestone offer of a milestone level, or the second showing of the last one.
    bool IsShowMilestoneOffer();
    /// Starts a first-generation loop bundle of the player's tier when one is due.
    bool IsShowLoopBundle();
    /// The older purchase handler.
    void OnPurchaseSucceededV1(const std::string& sku);

    bool isFirstTimeShowLoopBundle = false;
    bool isTurnOffLoopBundle = false;
    /// 0 to 3; 2 and 3 run the welcome and milestone offers.
    int milestoneAndWelcomeState = 0;
    /// The milestone level already handled, -1 for none.
    int currentLevelMilestone = -1;

private:
    void OnRegistered() override;
    void OnStart() override;
    /// The catalogue as it stands: the holiday products take the day's contents.
    static std::vector<ShopItemData> datas();
    bool IsShowLoopBundleOfferV2(DateTime checkedAt);
    /// Less-offer mode ends once its time is over.
    static void CheckLessOfferModeEnd(DateTime now);
    void CountLoopOffer(DateTime now);
    /// Whether the first holiday wait is over; starts it on the first ask.
    bool IsHolidayWaitOver(DateTime now, bool startsWait);

    /// The state of the older scheduler, as stored.
    void ReadOlderOfferState();

    SpendingProfile currentSpendingProfile;
};

} // namespace quorvel
