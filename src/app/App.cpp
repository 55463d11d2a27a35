#include "app/App.h"

#include "app/Features.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "game/Install.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "platform/local/LocalRealtimeDatabase.h"
#include "ui/Install.h"
#include "ui/screens/startup/UILoadingEntrance.h"

namespace quorvel {
namespace {

constexpr auto EntranceScene = "Entrance";

void BindPlatform(const AppOptions& options)
{
    Platform() = {.reachability = std::make_shared<LocalReachability>(!options.offline),
                  .addressOpener = options.addressOpener,
                  .database = std::make_shared<LocalRealtimeDatabase>()};
}

/// Objects are created in tree order, and no hook runs before all are built and all ports are bound.
void BuildGameplayScene(SceneObject& root, const std::set<std::string>& withoutFeatures)
{
    InstallGame(root);
    InstallUi(root);
    InstallFeatures(root, withoutFeatures);
    AddMainCanvas(root);
}

} // namespace

App::App(const AppOptions& options) : engine(options.engine)
{
    Resources::RequireAll();
    BindPlatform(options);
    Scene::Define(EntranceScene, InstallStartUpScreen);
    Scene::Define(UILoadingEntrance::GameplayScene,
                  [without = options.withoutFeatures](SceneObject& root) { BuildGameplayScene(root, without); });
    Scene::Load(EntranceScene);
}

} // namespace quorvel
