/*
 * Turns the broadcast ad events of the hub into one answer for each caller. ShowRewardedAd keeps a
 * single request, the reward event only marks it, and the close event answers it; load requests
 * gather in a list that the next loaded or failed event empties. The hub handlers are there only
 * between OnEnabled and OnDisabled.
 */
#include "events/ads/EventRewardedAds.h"

#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"

namespace quorvel {

bool EventRewardedAds::IsRewardedAdReady(const std::string& /*placement*/) const
{
    const ServiceEvents& hub = ServiceE();
    // The handler checks come first, so that IsRewardedAdsReady is not asked while nobody answers
    // it.
    return GameE().ShowRewardedVideoAds.HasHandlers() && hub.IsRewardedAdsReady.HasHandlers() &&
           hub.IsRewardedAdsReady();
}

void EventRewardedAds::LoadRewardedAd(const Lifetime& owner, std::function<void(bool isLoaded)> answered)
{
    if (IsRewardedAdReady({})) {
        answered(true);
        return;
    }
    // Stored before the request goes out, so that a load event raised inside that call already
    // finds it.
    loads.push_back(Load{.owner = Ref<const Lifetime>(owner), .answered = std::move(answered)});
    ServiceE().RequestRewardedVideo();
}

void EventRewardedAds::ShowRewardedAd(const Lifetime& owner, WatchAdsType type, const std::string& placement,
                                      const std::string& /*screenName*/, std::function<void(bool isRewarded)> done)
{
    // Runs before the checks, so the earlier request ends with false even when the new ad cannot
    // show.
    Answer(false);
    const Ref<GameCore> core = GameCore::Instance();
    if (!core || !IsRewardedAdReady(placement)) {
        if (done)
            done(false);
        return;
    }
    // The kind and the request are both set before the ad is asked for, since the reward handler
    // compares them.
    core->CurrentWatchAdsType = type;
    request = Request{.owner = Ref<const Lifetime>(owner), .type = type, .done = std::move(done)};
    GameE().ShowRewardedVideoAds(placement);
}

void EventRewardedAds::OnEnabled()
{
    ServiceEvents& hub = ServiceE();
    hub.OnRewardVideoRewarded.Add(*this, [this](const std::string&, const std::string&, double) {
        const Ref<GameCore> core = GameCore::Instance();
        if (request && core && core->CurrentWatchAdsType == request->type)
            request->rewarded = true;
    });
    hub.OnRewardVideoClosed.Add(*this, [this](const std::string&) {
        if (request)
            Answer(request->rewarded);
    });
    hub.OnRewardVideoLoaded.Add(*this, [this](const std::string&) { AnswerLoads(true); });
    hub.OnRewardVideoFailedToLoad.Add(*this, [this] { AnswerLoads(false); });
}

void EventRewardedAds::OnDisabled()
{
    ServiceE().OnRewardVideoRewarded.Remove(*this);
    ServiceE().OnRewardVideoClosed.Remove(*this);
    ServiceE().OnRewardVideoLoaded.Remove(*this);
    ServiceE().OnRewardVideoFailedToLoad.Remove(*this);
    request.reset();
    loads.clear();
}

void EventRewardedAds::Answer(bool rewarded)
{
    // Emptied before the callback runs, so that `done` may ask for another ad and a second close
    // finds nothing to answer.
    std::optional<Request> answered = std::exchange(request, std::nullopt);
    if (answered && answered->owner && answered->done)
        answered->done(rewarded);
}

void EventRewardedAds::AnswerLoads(bool isLoaded)
{
    // The list is taken out first: an answer that asks for another load adds to the new list, not
    // to the one being walked.
    for (Load& load : std::exchange(loads, {}))
        if (load.owner && load.answered)
            load.answered(isLoaded);
}

} // namespace quorvel
