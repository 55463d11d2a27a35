#pragma once

#include "engine/core/Event.h"
#include "engine/motion/Routine.h"

#include <functional>
#include <string>

namespace quorvel::Zentrel {

/// The SDK host as its services see it. A service holds it without owning it; the host outlives every service.
/// Everything is called on the main thread, except RunOnMainThread.
class IMainAppService {
public:
    virtual ~IMainAppService() = default;

    /// Runs the action on the main thread, always later, never inside the call. Callable from any thread. Actions run
    /// in the order they were handed over, whichever thread handed them.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    /// Stepped once a frame on the host's scene object.
    virtual RoutineHandle StartRoutine(Routine routine) = 0;
    virtual void StopRoutine(RoutineHandle& handle) = 0;
    virtual bool IsAppPaused() const = 0;
    virtual bool ShouldMuteVideoAd() const = 0;
    virtual bool IsCloudReady() const = 0;
    virtual bool IsAttributionReady() const = 0;
    virtual const std::string& SocialAppId() const = 0;
    virtual void SetAppInputActive(bool active) = 0;

    /// The handler gets true when the app goes to the background, false when it returns.
    virtual HandlerId SubscribeAppPause(const Lifetime& owner, std::function<void(bool)> listener) = 0;
    virtual void UnSubscribeAppPause(HandlerId listener) = 0;
    virtual HandlerId SubscribeAppQuit(const Lifetime& owner, std::function<void()> listener) = 0;
    virtual void UnSubscribeAppQuit(HandlerId listener) = 0;
    /// The handler gets true when the app turns slow, false when it is back to normal.
    virtual HandlerId SubscribeAppPerfChanged(const Lifetime& owner, std::function<void(bool)> listener) = 0;
    virtual void UnSubscribeAppPerfChanged(HandlerId listener) = 0;
    /// Raised when the local day of the month changes.
    virtual HandlerId SubscribeAppDateChanged(const Lifetime& owner, std::function<void()> listener) = 0;
    virtual void UnSubscribeAppDateChanged(HandlerId listener) = 0;

    /// Applies the current remote configuration to the services.
    virtual void ShouldApplyFetchedConfigs() = 0;
};

} // namespace quorvel::Zentrel
