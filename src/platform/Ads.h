#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// What the network knows of one ad.
struct AdInfo {
    std::string unitId;
    std::string networkName;
    std::string placement;
    /// "BANNER", "INTER" or "REWARDED".
    std::string format;
    /// In US dollars.
    double revenue = 0;
};

/// Where the banner goes and how large it is, in points (pixels divided by the display's density).
struct BannerLayout {
    /// Its top left corner, from the screen's top left; none: at the bottom of the screen, centred.
    std::optional<Vec2> topLeft;
    /// Width and height. A zero side is the network's own choice.
    Vec2 size;
    /// The height is the network's adaptive height for the width.
    bool adaptive = false;
};

/// What an ad network reports. Every report comes on the main thread, in a later frame than the call that caused it.
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;

    virtual void OnNetworkStarted() {}
    virtual void OnAdLoaded(AdFormat, const AdInfo&) {}
    virtual void OnAdLoadFailed(AdFormat, const std::string& /*unitId*/, const std::string& /*error*/) {}
    virtual void OnAdDisplayed(AdFormat, const AdInfo&) {}
    virtual void OnAdDisplayFailed(AdFormat, const AdInfo&, const std::string& /*error*/) {}
    virtual void OnAdHidden(AdFormat, const AdInfo&) {}
    virtual void OnAdClicked(AdFormat, const AdInfo&) {}
    virtual void OnRewardEarned(const AdInfo&, const std::string& /*label*/, int /*amount*/) {}
    virtual void OnRevenuePaid(AdFormat, const AdInfo&) {}
};

/// The ad network: units addressed by id, one banner, and the header bid asked for before a first load.
///
/// Its promises: a load is answered by loaded or failed, offline too; "ready" means a show will succeed; a show ends in
/// exactly one of hidden or display failed, displayed first, and a reward only between displayed and hidden. Nothing
/// is reported inside the call that caused it. The default has no ads: every load fails, every show fails to display.
class AdNetwork : public Lifetime {
public:
    ~AdNetwork() override = default;

    /// The app's key with the network, given before Start.
    virtual void SetSdkKey(const std::string& /*key*/) {}
    /// Reports OnNetworkStarted once. The listener is held, not owned; Stop lets it go.
    virtual void Start(AdNetworkListener& listener);
    virtual void Stop() { listener = nullptr; }

    virtual void Load(AdFormat format, const std::string& unitId);
    virtual bool IsReady(const std::string& /*unitId*/) const { return false; }
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement);

    /// Creates the banner where the layout says, shown, and loads it.
    virtual void CreateBanner(const std::string& unitId, const std::string& placement, const BannerLayout& layout);
    virtual void SetBannerVisible(bool /*visible*/) {}
    virtual void DestroyBanner() {}
    /// The width of the banner now made, in points.
    virtual void SetBannerWidth(float /*width*/) {}
    /// The height, in points, that the network gives an adaptive banner of this width.
    virtual float AdaptiveBannerHeight(float width) const;

    /// Advertising ids of devices that are sent test ads; they go with every load that follows.
    virtual void SetTestDevices(const std::vector<std::string>& /*advertisingIds*/) {}
    /// Whether the full-screen ads that follow play without sound.
    virtual void SetMuted(bool /*muted*/) {}
    /// The user id that the network reports with its ads.
    virtual void SetUserId(const std::string& /*userId*/) {}
    /// Starts the header bidder for this app: it bids for this network, logging and in test mode when asked.
    virtual void StartBidder(const std::string& /*appId*/, bool /*testMode*/) {}
    /// The data-processing options of the network that the mediation also serves; an empty list asks for none.
    virtual void SetDataProcessingOptions(const std::vector<std::string>& /*options*/) {}

    /// A value that goes with the unit's loads from now on, such as a header bid's answer.
    virtual void SetLocalExtraParameter(const std::string& /*unitId*/, const std::string& /*key*/,
                                        const std::string& /*value*/)
    {}
    /// Shows the developer what the network knows of its units.
    virtual void ShowMediationDebugger() {}

    /// A header bid: always answered, with a response or an error text.
    virtual void RequestBid(AdFormat format, const std::string& slotId,
                            std::function<void(bool ok, const std::string& answer)> answered);

protected:
    void Listen(AdNetworkListener& to) { listener = &to; }
    /// Runs `report` with the listener in the next frame, if there is one then.
    void Report(std::function<void(AdNetworkListener&)> report);

private:
    AdNetworkListener* listener = nullptr;
};

} // namespace quorvel
