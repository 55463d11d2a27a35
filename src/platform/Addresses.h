#pragma once

#include <string>

namespace quorvel {

/// Where the game sends the player, and whom it asks the time. Set in assets/settings/addresses.json.
struct Addresses {
    std::string Terms;
    std::string Privacy;
    /// This game's page in the store.
    std::string Store;
    /// The store page of the other game, which a shared picture of a finished chapter asks friends to download.
    std::string ShareLink;
    std::string TimeServer;

    /// Throws std::runtime_error when the resource is missing or broken.
    static Addresses Load();
};

} // namespace quorvel
