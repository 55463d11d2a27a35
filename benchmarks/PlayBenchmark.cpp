#include "DataFolder.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "game/Install.h"
#include "game/board/ResultDisplay.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"

#include <benchmark/benchmark.h>

// Loading the largest level may take 5 ms, or 30 ms with its board file; judging a guess 0.2 ms.

namespace quorvel {
namespace {

/// The game's world with no screens, on the level with the most tiles.
struct LargestLevel {
    LargestLevel()
    {
        Scene::Define("World", InstallGame);
        Scene::Load("World");
        while (!GameCore::Instance() || !GameCore::Instance()->Inited())
            engine.Step(1.f / 60);
        core = GameCore::Instance();

        static const int largest = FindLargest();
        core->Profile().SetCurrentLevel(largest);
        Start();
    }
    ~LargestLevel() { std::filesystem::remove_all(dataDir); }

    int FindLargest() const
    {
        std::pair<int, int> most;
        for (int level = 1; level < core->Levels().GetMaxLevel(); ++level) {
            core->loadLevelData(core->Levels().GetLevel(level));
            most = std::max(most, {core->Board().GetTotalCell(), level});
        }
        return most.second;
    }

    void Start() const
    {
        core->loadLevelData(core->Levels().GetLevel(core->Profile().CurrentLevel()));
        core->StartOrResumeLevel();
    }

    /// Runs something between two timed parts, and a frame to clear away what has ended.
    void Untimed(benchmark::State& state, const Action& action = {})
    {
        state.PauseTiming();
        Run(action);
        engine.Step(1.f / 60);
        state.ResumeTiming();
    }

    std::filesystem::path dataDir = BenchmarkDataFolder("play");
    Engine engine{{.dataDir = dataDir, .virtualNow = DateTime(2027, 1, 5), .seed = 1}};
    Ref<GameCore> core;
};

void LoadLargestLevel(benchmark::State& state)
{
    LargestLevel world;
    for ([[maybe_unused]] const auto iteration : state) {
        world.Start();
        world.Untimed(state);
    }
    state.counters["tiles"] = world.core->Board().GetTotalCell();
    state.counters["level"] = world.core->Profile().CurrentLevel();
}
BENCHMARK(LoadLargestLevel)->Unit(benchmark::kMillisecond);

void LoadLargestLevelWithItsBoardFile(benchmark::State& state)
{
    LargestLevel world;
    for ([[maybe_unused]] const auto iteration : state) {
        world.core->Board().ReloadCurrentChapter();
        world.Start();
        world.Untimed(state);
    }
}
BENCHMARK(LoadLargestLevelWithItsBoardFile)->Unit(benchmark::kMillisecond);

/// Each guess is the first of its level, and includes all that it sets off on the board.
void JudgeGuess(benchmark::State& state, std::string (*choose)(const WordLevelData&))
{
    LargestLevel world;
    const std::string guess = choose(world.core->CurrentLevel());
    for ([[maybe_unused]] const auto iteration : state) {
        world.core->UpdateGame(guess, true, false);
        world.Untimed(state, [&] {
            world.core->Profile().ResetSaveBonusWords(GameMode::Classic);
            world.Start();
        });
    }
}
BENCHMARK_CAPTURE(JudgeGuess, LongestWord, [](const WordLevelData& level) { return level.Words.back(); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(JudgeGuess, BonusWord, [](const WordLevelData&) { return std::string("ZEBRA"); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);
BENCHMARK_CAPTURE(JudgeGuess, NoWord, [](const WordLevelData&) { return std::string("ZBRAE"); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1000);

} // namespace
} // namespace quorvel
