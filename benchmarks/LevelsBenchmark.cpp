#include "DataFolder.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "game/levels/Dictionary.h"
#include "game/levels/LevelReader.h"
#include "game/levels/LoadData.h"
#include "game/levels/WordOffensiveClass.h"
#include "tools/content/BoardLayout.h"

#include <benchmark/benchmark.h>

namespace quorvel {
namespace {

struct LevelsScene {
    ~LevelsScene() { std::filesystem::remove_all(dataDir); }

    /// What the game loads before its first level.
    SceneObject& Load()
    {
        SceneObject& object = Scene::Root().AddChild("Levels");
        object.Add<Dictionary>();
        auto& reader = object.Add<LevelReader>();
        reader.StartRoutine(reader.Init([] { return false; }));
        return object;
    }

    std::filesystem::path dataDir = BenchmarkDataFolder("levels");
    Engine engine{{.dataDir = dataDir}};
};

/// At most 30 ms.
void LoadDictionaryAndLevels(benchmark::State& state)
{
    LevelsScene scene;
    for (auto _ : state) {
        scene.Load().DestroyNow();
        scene.engine.Step(0);
    }
}

/// At most 2 microseconds, for the slowest kind of guess: a word that is searched for in both lists.
void LookUpGuess(benchmark::State& state)
{
    LevelsScene scene;
    const auto& dictionary = *scene.Load().Get<Dictionary>();
    const auto& filter = Scene::Root().AddChild<WordOffensiveClass>("Filter");
    scene.engine.Step(0);

    const std::array guesses = {"ALE", "TEAMS", "PLATEAU", "ZEST", "MARROW", "GNAT", "QUILT"};
    for (std::size_t count = 0; auto _ : state) {
        const char* guess = guesses[count++ % guesses.size()];
        benchmark::DoNotOptimize(dictionary.HasWord(guess) && !filter.IsContainsWordOffensive(guess));
    }
}

void LoadLargestBoardFile(benchmark::State& state)
{
    LevelsScene scene;
    auto& loader = Scene::Root().AddChild<LoadData>("LoadData");
    for (auto _ : state)
        loader.LoadDataChapterFinal(19);
}

/// The classic path is two thirds of all the boards, which may take 10 s.
void LayOutClassicBoards(benchmark::State& state)
{
    LevelsScene scene;
    const auto& reader = *scene.Load().Get<LevelReader>();
    for (auto _ : state) {
        for (int level = 1; level < reader.GetMaxLevel(); ++level)
            benchmark::DoNotOptimize(*LayOutBoard(reader.GetLevel(level).value()));
    }
}

BENCHMARK(LoadDictionaryAndLevels)->Unit(benchmark::kMillisecond);
BENCHMARK(LookUpGuess)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadLargestBoardFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LayOutClassicBoards)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
