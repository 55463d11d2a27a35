#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "engine/storage/Storage.h"
#include "game/Install.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

// A checkpoint's save steps run on the main thread, in the frame that pays a level or grants a reward, and hand the
// files to the writer's thread, which commits them; this measures the main thread's part. Before the writer had a
// thread of its own, a checkpoint took about 1.4 ms on an ext4 disk, two syncs included, which a busy disk made far
// slower: with many builds running, 30 levels played by the driver saw a median of 5.5 ms, a tenth over 12 ms, and
// once 0.9 s. The writer may still be busy when the next checkpoint comes: then the two are merged.

namespace quorvel {
namespace {

/// A player deep into the game, with a level under way and a long log of bonus words.
struct SeasonedPlayer {
    SeasonedPlayer()
    {
        Scene::Define("World", InstallGame);
        Scene::Load("World");
        while (!GameCore::Instance() || !GameCore::Instance()->Inited())
            engine.Step(1.f / 60);
        GameCore& core = *GameCore::Instance();
        core.Profile().SetCurrentLevel(500);
        for (int word = 0; word < 2000; ++word)
            core.Profile().LogFoundBonusWord(word / 4, fmt::format("WORD{}", word));
        core.loadLevelData(core.Levels().GetLevel(500));
        core.StartOrResumeLevel();
        core.UpdateGame(core.CurrentLevel().Words.front(), true, false);
        engine.Step(1.f / 60);
    }
    ~SeasonedPlayer()
    {
        // Before the folder goes, which the writer may still be filling.
        Storage::FinishWriting();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("quorvel-checkpoint-bench-" + std::to_string(getpid()));
    Engine engine{{.dataDir = dataDir, .virtualNow = DateTime(2027, 1, 5), .seed = 1}};
};

void Checkpoint(benchmark::State& state)
{
    const SeasonedPlayer player;
    int coins = 0;
    for (auto _ : state) {
        // A coin earned, so that there is something to write.
        UserProfile::Instance()->SetCoin(++coins);
        if (!Saves::Checkpoint())
            state.SkipWithError("The checkpoint failed");
    }
}
BENCHMARK(Checkpoint)->Unit(benchmark::kMillisecond);

/// The same with nothing changed: the steps run, and no file is written.
void CheckpointWithNothingNew(benchmark::State& state)
{
    const SeasonedPlayer player;
    std::ignore = Saves::Checkpoint();
    for (auto _ : state)
        benchmark::DoNotOptimize(Saves::Checkpoint());
}
BENCHMARK(CheckpointWithNothingNew)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
