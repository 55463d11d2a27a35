#include "DrawScene.h"
#include "ui/kit/Kit.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

// Making a plain dialog and drawing the frame in which it first shows. Each one has texts of its own, so none of its
// labels comes from the text cache, as for a dialog that is opened for the first time. It must stay under 8 ms.

namespace quorvel {
namespace {

void MakeAndShowADialog(benchmark::State& state)
{
    DrawScene scene;
    scene.Step();
    scene.Drawer.Render();
    int made = 0;
    for (auto _ : state) {
        ++made;
        SceneObject& view = scene.Root.AddChild("Dialog").Fill();
        kit::Compose(view, kit::Dialog{.heading = fmt::format("Dialog {}", made), .onClose = [] {}},
                     kit::Body{.text = fmt::format("This is message number {} of the benchmark.", made)},
                     kit::Row(kit::Button{.text = fmt::format("Later {}", made), .style = kit::Quiet},
                              kit::Button{.text = fmt::format("OK {}", made)}));
        scene.Step();
        benchmark::DoNotOptimize(scene.Drawer.Render());

        state.PauseTiming();
        view.DestroyNow();
        scene.Step();
        scene.Drawer.Render();
        state.ResumeTiming();
    }
}
BENCHMARK(MakeAndShowADialog)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
