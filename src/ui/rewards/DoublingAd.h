#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"
#include "game/hubs/GameTypes.h"

#include <optional>
#include <string>

namespace quorvel {

/// The rewarded ad that doubles a claim. It shows at once when one is ready; otherwise one is asked for behind the
/// view's loading veil, which goes when one has loaded (the player then taps again), and also when none loads or
/// none comes within `LoadSeconds`, then with a message. Only a wait that still shows tells of its failure.
class DoublingAd {
public:
    static constexpr float LoadSeconds = 15;

    /// What the ad is watched for.
    struct Purpose {
        WatchAdsType type;
        std::string placement;
    };

    /// The subscriptions and the time-out end with `owner`.
    void Bind(Component& owner, Ref<SceneObject> loadingScreen);
    /// Without a network the player is told, and nothing is asked. With no purpose a ready ad is not shown: only the
    /// wait for one to load is kept.
    void Watch(const std::optional<Purpose>& purpose);
    void Watch(const Purpose& purpose) { Watch(std::optional(purpose)); }
    /// Hides the veil and stops waiting.
    void StopWaiting();

private:
    void OnCancelAds();

    Ref<Component> owner;
    Ref<SceneObject> loadingScreen;
    Tween adTimeOut;
};

} // namespace quorvel
