#include "events/Install.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "events/weekly/WEManager.h"

namespace quorvel {
namespace {

void InstallWeeklyEvent(SceneObject& root)
{
    WEManager& manager = root.AddChild<WEManager>("WEManager");
    Bind<WeeklyEventPort>(manager);
    Bind<WeeklyEventUiPort>(manager);
    RegisterConfigLoader(manager, "WEManager", [&manager](bool) { manager.LoadConfigCloud(); });
    RegisterCloudSavePart(manager, "WeeklyEvent",
                          {.Build = [&manager] { return manager.CloudRecord(); },
                           .Apply = [&manager](const Json& record) {
                               const std::string* block = record["WeeklyEvent"].AsText();
                               const std::string* mole = record["MoleEventData"].AsText();
                               if (block && mole)
                                   manager.SetQCCloudData(*block, *mole);
                           }});
}

} // namespace

void InstallEvents(SceneObject& root)
{
    InstallWeeklyEvent(root);
}

} // namespace quorvel
