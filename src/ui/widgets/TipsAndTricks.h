#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace quorvel {

/// Writes a tip, chosen by chance, into its object's label when it is first shown.
class TipsAndTricks : public Component {
public:
    std::vector<std::string> ContentTips{"Tips: Bees reveal letters and give extra coins",
                                         "Tips: Use firecracker at the beginning of a level to reveal all 5 letters",
                                         "Tips: More letters mean more bonus words to find"};
    /// Joins the tips once the player has come far enough to meet ads.
    std::string ContentShowAds =
        "<color=\"white\">Thank you</color> for being patient with the advertisement. It helps "
        "us to keep the game free for everyone.";

private:
    void OnCreated() override;
};

} // namespace quorvel
