/*
 * Runs the same scroll over two list widgets, ListView fed by a source and the ReuseScroller
 * controller fed by a vector, each with 20 and with 10,000 rows. ListScene holds the engine and
 * the viewport that the widget is added to; its Scroll moves the view and steps one frame per
 * iteration. The number of cells it reports at the end tells whether the widget keeps to a few
 * cells or makes one for every row.
 */
#include "DataFolder.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "ui/widgets/lists/Examples.h"
#include "ui/widgets/lists/ListView.h"

#include <benchmark/benchmark.h>

// One frame of scrolling. The time must not depend on the number of rows.

namespace quorvel {
namespace {

using ReuseScroller::ExampleCell;
using ReuseScroller::ExampleItem;

struct Rows : Lifetime, ListSource {
    explicit Rows(int count) : count(count) {}

    int GetNumberOfCells() const override { return count; }
    // Two alternating heights, so that a row's place cannot be found by multiplying its index by a
    // single size.
    float GetCellViewSize(int dataIndex) const override { return dataIndex % 2 == 0 ? 160 : 280; }

    ListCell& GetCellView(ListView& list, int /*dataIndex*/) override
    {
        ExampleCell& cell = list.TakeCell("Row", ExampleCell::Build);
        cell.UpdateContent({"Row"});
        return cell;
    }

    int count;
};

struct ListScene {
    ListScene()
    {
        viewport.Add<Canvas>(0);
        viewport.Add<CanvasScaler>();
    }
    ~ListScene() { std::filesystem::remove_all(dataDir); }

    /// Back and forth over the middle of the list.
    void Scroll(benchmark::State& state, ScrollView& view)
    {
        const float middle = view.MaxOffset() / 2;
        view.SetOffset(middle);
        int frame = 0;
        for (auto _ : state) {
            // A triangle wave of 100 frames, moving 40 units a frame: frame 0 is 1,000 units past
            // the middle, frame 50 is 1,000 before it, and frame 100 is back at the start.
            view.SetOffset(middle + 40 * float(std::abs(frame++ % 100 - 50) - 25));
            engine.Step(1.f / 60);
        }
        state.counters["cells"] = view.Content().ChildCount();
    }

    std::filesystem::path dataDir = BenchmarkDataFolder("list");
    Engine engine{{.dataDir = dataDir}};
    SceneObject& viewport = Scene::Root().AddChild("List");
};

void ScrollListView(benchmark::State& state)
{
    ListScene scene;
    Rows rows(int(state.range()));
    auto& list = scene.viewport.Add<ListView>();
    list.SetSource(rows);
    list.ReloadData();
    scene.Scroll(state, list.Scroller());
}
BENCHMARK(ScrollListView)->Arg(20)->Arg(10'000);

void ScrollReuseScroller(benchmark::State& state)
{
    ListScene scene;
    auto& list = scene.viewport.Add<ReuseScroller::BaseController<ExampleItem>>();
    list.cellObject = ExampleCell::Build;
    // The round brackets matter: they ask for that many copies of one item.
    list.SetCellData(std::vector<ExampleItem>(state.range(), {"Row"}));
    scene.Scroll(state, list.Scroller());
}
BENCHMARK(ScrollReuseScroller)->Arg(20)->Arg(10'000);

} // namespace
} // namespace quorvel
