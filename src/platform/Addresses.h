#pragma once

#include <string>

namespace quorvel {

/// Where the game sends the player, and whom it asks the time. Set in assets/settings/addresses.json.
struct Addresses {
    std::string Terms;
    std::string Privacy;
    std::string Store;
    std::string TimeServer;

    /// Throws std::runtime_error when the resource is missing or broken.
    static Addresses Load();
};

} // namespace quorvel
