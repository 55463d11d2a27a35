/*
 * Decides when an ad break interrupts a level, by seconds played or by attempts, whichever comes
 * first. Both ways work on the same clock and end in RaiseAdsBreak, which sets a flag that keeps
 * either from raising another break until it is cleared. Stopping the timer saves the clock, and a
 * start that resumes loads it.
 */
#include "game/play/CoreAdsBreak.h"

#include "engine/core/Log.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/AdsPort.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

// The flag goes up before the event, so handlers already find it set.
void RaiseAdsBreak()
{
    CoreAdsBreak::HasShownAdsBreak = true;
    GameE().ShowAdsBreak();
}

} // namespace

bool CoreAdsBreak::IsShowingAdsBreak()
{
    return Port<AdsPort>().IsShowingAdsBreak();
}

bool CoreAdsBreak::IsCanShowInterstitialGO()
{
    return Port<AdsPort>().IsCanShowInterstitialGO();
}

bool CoreAdsBreak::HasAdsBreaks() const
{
    return IsEnableAdsBreak() && core.GetHighestLevel() >= GameSettings::LEVEL_SHOW_INTERSTITIAL;
}

void CoreAdsBreak::StartAdsBreakTimer(bool isResume)
{
    if (!HasAdsBreaks() || !IsInAP || IsInGO)
        return;
    FinishSwipe = true;
    TriggerAdsBreakInLastWord = false;
    adsBreak = isResume ? AdsBreakClock::Load() : AdsBreakClock{};
    // The earlier routine ends first, since two running at once would count each second twice.
    ieAdsBreakTimer.Stop();
    ieAdsBreakTimer = core.StartRoutine(IEAdsBreakTimer());
    Log::Info(fmt::format("[AdsMgr][AdsBreak] Start Ads Break Timer: {}", adsBreak.adsBreakWaitTime));
}

void CoreAdsBreak::StopAdsBreakTimer(bool resetTime)
{
    (resetTime ? AdsBreakClock{} : adsBreak).Save();
    FinishSwipe = false;
    ieAdsBreakTimer.Stop();
    Log::Info("[AdsMgr][AdsBreak] Stop Ads Break Timer!");
}

void CoreAdsBreak::IncreaseAttemptsTime()
{
    // CountAttempt comes last, so an attempt made while breaks are off or one was already shown is
    // not counted.
    if (!HasAdsBreaks() || HasShownAdsBreak || !adsBreak.CountAttempt(WAIT_TIME))
        return;
    Log::Info(fmt::format("[AdsBreak] Attempt Times:{}", adsBreak.attemptsTimes));
    if (adsBreak.IsDueByAttempts()) {
        ieAdsBreakTimer.Stop();
        RaiseAdsBreak();
    }
}

Routine CoreAdsBreak::IEAdsBreakTimer()
{
    while (!adsBreak.IsOverdue(WAIT_TIME)) {
        co_await WaitRealSeconds{1};
        ++adsBreak.adsBreakWaitTime;
    }
    // The flag can still be set from an earlier break, and the routine then ends without raising
    // one.
    if (HasShownAdsBreak)
        co_return;
    co_await WaitUntil{IsCanShowInterstitialGO};
    RaiseAdsBreak();
}

} // namespace quorvel
