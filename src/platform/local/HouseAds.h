#pragma once

#include "platform/Ads.h"

#include <map>
#include <memory>

namespace quorvel {

/// How the house ads are drawn; the game binds its own. Without one, nothing can be shown and nothing loads.
class HouseAdScreen {
public:
    struct Card {
        AdFormat format = AdFormat::Interstitial;
        std::string placement;
        /// How long it runs before it may be closed (an interstitial) or before it has paid (a rewarded one).
        int seconds = 5;
    };

    virtual ~HouseAdScreen() = default;
    /// Covers the screen, taking every tap, until the player closes it: then `closed` once, with whether the card ran
    /// to its end. False when it cannot be shown now.
    virtual bool OpenCard(const Card& card, std::function<void(bool watchedToEnd)> closed) = 0;
    /// The strip along the bottom of the screen that every screen leaves free.
    virtual void SetBanner(bool visible) = 0;
    /// Where the network would have the banner, in pixels from the screen's bottom left; the screen keeps it in that
    /// strip. Told before the banner is first shown, and again when it changes.
    virtual void PlaceBanner(const Rect& /*pixels*/) {}
};

/// Faults to play out in tests. Delays are in real seconds.
struct HouseAdFaults {
    bool noFill = false;
    bool failToDisplay = false;
    double loadSeconds = 0.5;
    /// Before the network reports that it has started.
    double startSeconds = 0.5;
};

/// House ads: full-screen cards and a banner of the game's own, which need no network beyond the device's. A card
/// pauses the game while it shows and resumes it after. They earn nothing: every paid impression is worth 0.
class HouseAds : public AdNetwork {
public:
    static constexpr int InterstitialSeconds = 5;
    static constexpr int RewardedSeconds = 15;
    static constexpr const char* NetworkName = "house";

    explicit HouseAds(std::shared_ptr<class Reachability> reachability);

    void BindScreen(std::shared_ptr<HouseAdScreen> screen) { this->screen = std::move(screen); }
    HouseAdFaults& Faults() { return faults; }

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void Start(AdNetworkListener& listener) override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(const std::string& unitId) const override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement) override;
    void CreateBanner(const std::string& unitId, const std::string& placement, const BannerLayout& layout) override;
    void SetBannerVisible(bool visible) override;
    void DestroyBanner() override;
    void SetBannerWidth(float width) override;
    float AdaptiveBannerHeight(float width) const override;
    void SetTestDevices(const std::vector<std::string>& advertisingIds) override { testDevices = advertisingIds; }
    void SetMuted(bool value) override { muted = value; }
    void SetUserId(const std::string& id) override { userId = id; }
    void StartBidder(const std::string& appId, bool testMode) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override { dataProcessing = options; }
    void RequestBid(AdFormat format, const std::string& slotId,
                    std::function<void(bool ok, const std::string& answer)> answered) override;
    void SetLocalExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override
    {
        localExtras[unitId][key] = value;
    }
    /// Writes each unit, its state and what goes with its loads to the log: the house has no screen of its own for it.
    void ShowMediationDebugger() override;

    bool IsShowingCard() const { return showing; }

    /// What the game has told the network, as it last told it.
    const std::vector<std::string>& TestDevices() const { return testDevices; }
    bool IsMuted() const { return muted; }
    const std::string& UserId() const { return userId; }
    const std::string& SdkKey() const { return sdkKey; }
    /// Empty for a unit that has none.
    std::map<std::string, std::string> LocalExtraParameters(const std::string& unitId) const
    {
        const auto found = localExtras.find(unitId);
        return found == localExtras.end() ? std::map<std::string, std::string>{} : found->second;
    }
    const std::optional<std::vector<std::string>>& DataProcessingOptions() const { return dataProcessing; }
    struct Bidder {
        std::string appId;
        bool testMode = false;
    };
    const std::optional<Bidder>& StartedBidder() const { return bidder; }
    const BannerLayout& BannerLayoutNow() const { return bannerLayout; }
    /// The banner's rectangle in pixels from the screen's bottom left, as the layout puts it.
    Rect BannerPixels() const;

private:
    enum class UnitState { Idle, Loading, Loaded };

    void After(double seconds, Action action);
    void Poll(double due, Action action);
    void Finish(AdFormat format, const AdInfo& info, bool watchedToEnd);
    bool CanFill() const;

    std::shared_ptr<Reachability> reachability;
    std::shared_ptr<HouseAdScreen> screen;
    HouseAdFaults faults;
    std::map<std::string, UnitState> units;
    bool showing = false;
    bool bannerCreated = false;
    bool bannerVisible = true;
    std::string bannerUnit;
    BannerLayout bannerLayout;
    std::vector<std::string> testDevices;
    bool muted = false;
    std::string userId;
    std::string sdkKey;
    std::map<std::string, std::map<std::string, std::string>> localExtras;
    std::optional<Bidder> bidder;
    std::optional<std::vector<std::string>> dataProcessing;
};

} // namespace quorvel
