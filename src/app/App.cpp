#include "app/App.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "platform/local/LocalRealtimeDatabase.h"
#include "theme/Type.h"

namespace quorvel {
namespace {

constexpr auto TitleScene = "Title";

void BindPlatform(const AppOptions& options)
{
    Platform() = {.reachability = std::make_shared<LocalReachability>(!options.offline),
                  .addressOpener = options.addressOpener,
                  .database = std::make_shared<LocalRealtimeDatabase>()};
}

void BuildTitleScene(SceneObject& root)
{
    SceneObject& canvas = root.AddChild("Canvas");
    canvas.Add<Canvas>(0);
    canvas.Add<CanvasScaler>();
    canvas.AddChild("Background").Fill().Add<Image>(Sprite::Solid(), theme::Sky);
    canvas.AddChild<TextLabel>("Title", App::Title, theme::OnScenery(theme::TextSize::Display));
}

} // namespace

App::App(const AppOptions& options) : engine(options.engine)
{
    BindPlatform(options);
    Scene::Define(TitleScene, BuildTitleScene);
    Scene::Load(TitleScene);
}

} // namespace quorvel
