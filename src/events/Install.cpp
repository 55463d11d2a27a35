#include "events/Install.h"

#include "events/race/UIButtonWordRace.h"
#include "events/race/UIWordRace.h"
#include "events/race/UIWordRaceComplete.h"
#include "events/race/UIWordRaceTutorial.h"
#include "events/race/WordRaceManager.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallEvents(SceneObject& root)
{
    Bind<WordRacePort>(root.AddChild<WordRaceManager>("WordRaceManager"));
    RegisterView<UIWordRace>(UIType::UIWordRace);
    RegisterView<UIWordRaceTutorial>(UIType::UIWordRaceTutorial);
    RegisterView<UIWordRaceComplete>(UIType::UIWordRaceComplete);
    RegisterFeatureButton(ButtonSlot::WordRace, UIButtonWordRace::Build);
}

} // namespace quorvel
