#include "progression/Install.h"

#include "progression/pass/Install.h"

namespace quorvel {

void InstallProgression(SceneObject& root)
{
    // Each feature of this floor adds its managers, binds its ports and registers its views here.
    InstallBattlePass(root);
}

} // namespace quorvel
