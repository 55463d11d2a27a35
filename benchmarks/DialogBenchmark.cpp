#include "DataFolder.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "ui/Install.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/screens/popups/PopupAction.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

// Making a dialog and showing its first frame may take 8 ms.

namespace quorvel {
namespace {

struct DialogScene {
    DialogScene()
    {
        RegisterView<PopupAction>(UIType::PopupAction);
        Scene::Define("Views", [](SceneObject& root) {
            root.AddChild<BackkeyMgr>("BackkeyMgr");
            AddMainCanvas(root);
        });
        Scene::Load("Views");
        engine.Step(1.f / 60);
    }
    ~DialogScene() { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir = BenchmarkDataFolder("dialog");
    Engine engine{{.dataDir = dataDir, .seed = 1}};
};

/// Through the view framework, as the game opens a popup. Each time with a renderer that has drawn the screen under it
/// but never the dialog, and with texts of its own, so nothing of it is ready.
void MakeAndOpenDialog(benchmark::State& state)
{
    DialogScene scene;
    int made = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        state.PauseTiming();
        UIWrapper::CloseUI(UIType::PopupAction, true);
        scene.engine.Step(1.f / 60);
        Renderer renderer(540, 960, Footage::Moving);
        renderer.Render();
        state.ResumeTiming();

        ++made;
        PopupAction::PopupData content{fmt::format("Leave level {}?", made),
                                       fmt::format("The {} coins of this level are kept.", made),
                                       fmt::format("Leave {}", made), fmt::format("Stay {}", made)};
        UIWrapper::GetUI<PopupAction>(UIType::PopupAction, true)->ShowPopupInfo({std::move(content), {}, {}});
        scene.engine.Step(1.f / 60);
        renderer.Render();
    }
}
BENCHMARK(MakeAndOpenDialog)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
