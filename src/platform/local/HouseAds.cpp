/*
 * Plays an ad network inside the game: loads are timed waits, cards and banners are drawn by the
 * bound screen, and outcomes go to the listener given to Start. A unit goes from Idle through
 * Loading to Loaded, and showing it takes it back to Idle, so each card needs a load of its own.
 * Delays go through After and Poll, which look at the clock once a frame. The showing flag spans a
 * card from Show to Finish, while the game is paused from the card's opening to Finish.
 */
#include "platform/local/HouseAds.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/scene/Stage.h"
#include "platform/DeviceInfo.h"
#include "platform/Platform.h"
#include "platform/Reachability.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

const char* FormatName(AdFormat format)
{
    switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    }
    return "";
}

AdInfo Info(AdFormat format, const std::string& unitId, const std::string& placement = {})
{
    return {.unitId = unitId,
            .networkName = HouseAds::NetworkName,
            .placement = placement,
            .format = FormatName(format),
            .revenue = 0};
}

/// Pixels per point, as the device reports it; 1 when it cannot tell.
float Density()
{
    const std::optional<DeviceInfo::DisplayMetrics> display =
        Platform().device ? Platform().device->Display() : std::nullopt;
    // Above zero in every case, which BannerPixels relies on when it divides by it.
    return display && display->density > 0 ? display->density : 1;
}

/// As the phone does when another app covers the game.
void PauseGame(bool paused)
{
    Stage::Current().RunPauseHooks(paused);
}

} // namespace

HouseAds::HouseAds(std::shared_ptr<Reachability> reachability) : reachability(std::move(reachability)) {}

bool HouseAds::CanFill() const
{
    return screen && !faults.noFill && (!reachability || reachability->IsReachable());
}

void HouseAds::After(double seconds, Action action)
{
    // The due time is fixed once, so that posting again in Poll does not push it back.
    Poll(Time::RealElapsed() + seconds, std::move(action));
}

void HouseAds::Poll(double due, Action action)
{
    // Posted work is answered in the next frame at the soonest, however short the delay.
    PostToNextFrame(*this, [this, due, action = std::move(action)]() mutable {
        // A wait of 0.5 seconds asked for at 10.0 is due at 10.5: a frame at 10.49 posts the
        // action again, and one at 10.51 runs it.
        if (Time::RealElapsed() >= due)
            action();
        else
            Poll(due, std::move(action));
    });
}

void HouseAds::Start(AdNetworkListener& listener)
{
    Listen(listener);
    // As a network's own start takes a while, so that the game is up and listening when it is reported.
    After(faults.startSeconds, [this] { Report([](AdNetworkListener& to) { to.OnNetworkStarted(); }); });
}

void HouseAds::Load(AdFormat format, const std::string& unitId)
{
    UnitState& state = units[unitId];
    // A second load while one is under way is swallowed, and the first one's report answers both.
    // A unit that is already loaded does load again, and is not ready until that ends.
    if (state == UnitState::Loading)
        return;
    state = UnitState::Loading;
    After(faults.loadSeconds, [this, format, unitId] {
        // Asked when the wait is over, not when the load began, so a network lost meanwhile fails
        // the load.
        if (!CanFill()) {
            units[unitId] = UnitState::Idle;
            // With a screen bound and no fault set, reachability is the one cause left for CanFill
            // to have said no.
            const char* error = screen && !faults.noFill ? "No network" : "No fill";
            Report([format, unitId, error](AdNetworkListener& to) { to.OnAdLoadFailed(format, unitId, error); });
            return;
        }
        units[unitId] = UnitState::Loaded;
        Report([format, info = Info(format, unitId)](AdNetworkListener& to) { to.OnAdLoaded(format, info); });
    });
}

bool HouseAds::IsReady(const std::string& unitId) const
{
    const auto unit = units.find(unitId);
    // A loaded unit is still not ready while another card is up, since one card shows at a time.
    return unit != units.end() && unit->second == UnitState::Loaded && screen && !showing;
}

void HouseAds::Show(AdFormat format, const std::string& unitId, const std::string& placement)
{
    const AdInfo info = Info(format, unitId, placement);
    if (!IsReady(unitId) || faults.failToDisplay) {
        Report([format, info](AdNetworkListener& to) { to.OnAdDisplayFailed(format, info, "Ad not ready"); });
        return;
    }
    // Used up at once, before the card opens: a unit whose card then cannot be shown has to be
    // loaded again.
    units[unitId] = UnitState::Idle;
    // Set now rather than when the card opens, so that a second Show in the same frame is refused.
    showing = true;
    // The card comes up in the next frame, as another app's would.
    PostToNextFrame(*this, [this, format, info] {
        const HouseAdScreen::Card card{.format = format,
                                       .placement = info.placement,
                                       .seconds = format == AdFormat::Rewarded ? RewardedSeconds : InterstitialSeconds};
        // The screen is checked again because a frame has passed since IsReady looked, and another
        // may have been bound.
        const bool opened = screen && screen->OpenCard(card, [this, format, info](bool watchedToEnd) {
            // Never inside the player's tap: the reports follow in the next frame.
            PostToNextFrame(*this, [this, format, info, watchedToEnd] { Finish(format, info, watchedToEnd); });
        });
        if (!opened) {
            // Without this no unit would be ready again, as Finish runs only for a card that
            // opened. The game is not paused yet, so there is nothing to resume.
            showing = false;
            Report([format, info](AdNetworkListener& to) { to.OnAdDisplayFailed(format, info, "Cannot display"); });
            return;
        }
        PauseGame(true);
        Report([format, info](AdNetworkListener& to) {
            to.OnAdDisplayed(format, info);
            to.OnRevenuePaid(format, info);
        });
    });
}

void HouseAds::Finish(AdFormat format, const AdInfo& info, bool watchedToEnd)
{
    // Cleared before the reports are made, so that this card no longer keeps IsReady false once
    // the listener hears of its end.
    showing = false;
    PauseGame(false);
    Report([format, info, watchedToEnd](AdNetworkListener& to) {
        // The reward is told before the hiding, and only for a rewarded card that ran to its end;
        // an interstitial earns none however long it was watched.
        if (format == AdFormat::Rewarded && watchedToEnd)
            to.OnRewardEarned(info, "coins", 1);
        to.OnAdHidden(format, info);
    });
}

void HouseAds::CreateBanner(const std::string& unitId, const std::string& placement, const BannerLayout& layout)
{
    bannerUnit = unitId;
    bannerLayout = layout;
    After(faults.loadSeconds, [this, unitId, placement] {
        // The banner may have been destroyed, or another unit asked for, during the wait; this
        // load is then out of date and ends without a report.
        if (unitId != bannerUnit)
            return;
        if (!CanFill()) {
            Report([unitId](AdNetworkListener& to) { to.OnAdLoadFailed(AdFormat::Banner, unitId, "No fill"); });
            return;
        }
        bannerCreated = true;
        // Placed before it is shown, as HouseAdScreen promises. The screen is there, since CanFill
        // has just checked it.
        screen->PlaceBanner(BannerPixels());
        screen->SetBanner(bannerVisible);
        Report([info = Info(AdFormat::Banner, unitId, placement)](AdNetworkListener& to) {
            to.OnAdLoaded(AdFormat::Banner, info);
            to.OnRevenuePaid(AdFormat::Banner, info);
        });
    });
}

void HouseAds::SetBannerVisible(bool visible)
{
    // Kept even while no banner exists: the load in CreateBanner applies the last value when it
    // ends.
    bannerVisible = visible;
    if (bannerCreated && screen)
        screen->SetBanner(visible);
}

void HouseAds::DestroyBanner()
{
    // Clearing the unit also calls off a load still waiting in CreateBanner, whose unit then no
    // longer matches.
    bannerUnit.clear();
    if (bannerCreated && screen)
        screen->SetBanner(false);
    bannerCreated = false;
}

void HouseAds::SetBannerWidth(float width)
{
    bannerLayout.size.x = width;
    if (bannerCreated && screen)
        screen->PlaceBanner(BannerPixels());
}

float HouseAds::AdaptiveBannerHeight(float width) const
{
    // The house banner's card is drawn about eight and a half times as wide as it is high.
    return std::max(32.0F, std::round(width * 12 / 100));
}

Rect HouseAds::BannerPixels() const
{
    const float density = Density();
    const Vec2 screenSize = Screen::Size();
    const Rect safe = Screen::SafeArea();
    Vec2 size = bannerLayout.size * density;
    // A width of zero or less means the full width of the screen.
    if (size.x <= 0)
        size.x = screenSize.x;
    // The height is worked out in points and then turned back into pixels, because
    // AdaptiveBannerHeight's minimum of 32 is in points.
    if (size.y <= 0)
        size.y = AdaptiveBannerHeight(size.x / density) * density;
    // Without a corner it is centred at the bottom of the safe area: 640 pixels wide on a screen
    // of 1080, it runs from 220 to 860.
    if (!bannerLayout.topLeft)
        return {{(screenSize.x - size.x) / 2, safe.min.y}, {(screenSize.x + size.x) / 2, safe.min.y + size.y}};
    const Vec2 corner = *bannerLayout.topLeft * density;
    // The layout counts down from the top and the result up from the bottom: a corner 40 pixels
    // down, with a height of 100 on a screen of 1920, spans 1780 to 1880.
    return {{corner.x, screenSize.y - corner.y - size.y}, {corner.x + size.x, screenSize.y - corner.y}};
}

void HouseAds::ShowMediationDebugger()
{
    // Indexed by the value of UnitState, so the order here must follow the enum's.
    static constexpr const char* States[] = {"idle", "loading", "loaded"};
    std::string report =
        fmt::format("[HouseAds] Debugger: key {}, {} unit(s)", sdkKey.empty() ? "none" : "set", units.size());
    for (const auto& [unit, state] : units) {
        report += fmt::format("\n  {}: {}", unit, States[static_cast<int>(state)]);
        for (const auto& [key, value] : LocalExtraParameters(unit))
            report += fmt::format(", {} = {}", key, value);
    }
    Log::Info(report);
}

void HouseAds::StartBidder(const std::string& appId, bool testMode)
{
    // Only remembered, for StartedBidder: RequestBid answers whether or not this was called.
    bidder = Bidder{.appId = appId, .testMode = testMode};
}

void HouseAds::RequestBid(AdFormat, const std::string& slotId,
                          std::function<void(bool ok, const std::string& answer)> answered)
{
    // The house bids for itself, at once, and always answers.
    PostToNextFrame(*this, [slotId, answered = std::move(answered)] { answered(true, "house:" + slotId); });
}

} // namespace quorvel
