#pragma once

#include "backend/BackendController.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"

#include <string>
#include <vector>

namespace quorvel {

inline UserProfile& Profile()
{
    return *UserProfile::Instance();
}

/// Past the start-up screen, logged in to the world in the process.
inline void Started(Player& player)
{
    player.WaitUntil([] { return bool(BackendController::Instance()); }, "the backend is there");
    WaitReally(
        player, [] { return BackendController::Instance()->IsLoginWithBackend(); }, "the game logs in");
    player.GetDevice().Wait(3);
}

/// A new player, logged in, who keeps a list of the products delivered to them.
class ShopperTest : public GameTest {
protected:
    explicit ShopperTest(DateTime now = {2027, 1, 5, 10}) : GameTest({540, 960}, now)
    {
        Started(player);
        Listen();
    }

    /// Again after each launch: a new run has new hubs.
    void Listen()
    {
        ServiceE().OnPurchaseSucceeded.Add(owner, [this](const std::string& sku) { delivered.push_back(sku); });
        ServiceE().OnPurchaseCompleted.Add(owner, [this] { ++completed; });
    }

    std::vector<std::string> delivered;
    int completed = 0;
};

} // namespace quorvel
