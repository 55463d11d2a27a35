#include "app/Features.h"

#include "backend/Install.h"
#include "engagement/Install.h"
#include "events/Install.h"
#include "monetization/Install.h"
#include "progression/Install.h"
#include "services/Install.h"
#include "teams/Install.h"
#if QUORVEL_CHEAT
#include "app/DecorSaleCheat.h"
#include "tools/cheats/CheatTool.h"
#endif

#include <array>

namespace quorvel {

std::span<const Feature> Features()
{
    static constexpr std::array All{
        // First, so that the bridge stands before whoever reports to it.
        Feature{"services", InstallServices},
        // Then in the order of their floors.
        Feature{"backend", InstallBackend},
        Feature{"monetization", InstallMonetization},
        Feature{"events", InstallEvents},
        Feature{"teams", InstallTeams},
        Feature{"progression", InstallProgression},
        Feature{"engagement", InstallEngagement},
    };
    return All;
}

void InstallFeatures(SceneObject& root, const std::set<std::string>& without)
{
    for (const Feature& feature : Features())
        if (!without.contains(std::string(feature.name)))
            feature.install(root);
#if QUORVEL_CHEAT
    // The developer's panels and frame time; the shipped game holds none of their code.
    BindDecorSaleCheatToSale();
    InstallCheats(root);
#endif
}

} // namespace quorvel
