#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Component.h"

namespace quorvel {

/// An event screen's wait for a rewarded ad that was not ready: it asks for one behind the loading cover, which goes
/// once one has loaded, and then `onLoaded` runs (without it, the player presses again). After `TimeOut` seconds with
/// no ad the cover goes and the player is told that ads could not be loaded; a failed load does what the screen says.
class RewardedAdWait final : public Component {
public:
    static constexpr float TimeOut = 5;

    enum class OnFailedLoad { KeepWaiting, Stop, StopAndTell };

    /// Adds the wait to `object` the first time, then starts it.
    static void Begin(Ref<RewardedAdWait>& wait, SceneObject& object, OnFailedLoad onFailedLoad, Action onLoaded = {});

    void Start(OnFailedLoad onFailedLoad, Action onLoaded = {});
    bool IsWaiting() const { return isShowLoading; }

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void End();
    void Tell();

    float timeCount = 0;
    bool isShowLoading = false;
    OnFailedLoad onFailed = OnFailedLoad::KeepWaiting;
    Action loaded;
};

} // namespace quorvel
