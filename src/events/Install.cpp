#include "events/Install.h"

#include "events/race/WordRaceManager.h"

namespace quorvel {

void InstallEvents(SceneObject& root)
{
    Bind<WordRacePort>(root.AddChild<WordRaceManager>("WordRaceManager"));
}

} // namespace quorvel
