#include "tools/content/ComposeLists.h"

#include "game/GameSettings.h"
#include "game/levels/Chapter.h"
#include "game/levels/LevelResources.h"
#include "tools/content/LevelFile.h"
#include "tools/content/PathComposer.h"
#include "tools/content/ProgressLine.h"
#include "tools/layout/GeneratedFile.h"

#include <span>

namespace quorvel {

namespace {

constexpr int ClassicLevels = 2000;

/// The tutorial asks for these two words by name.
WordLevelData FirstLevel()
{
    return {.LevelOfChapter = 1, .NumericLevel = 1, .Words = {"WHO", "HOW"}};
}

/// Composes the file's levels up to `count`, and writes it.
LevelFile Complete(LevelFile file, int count, PathComposer& composer, LevelPlan (*plan)(int, RandomGenerator&),
                   RandomGenerator& random)
{
    ProgressLine progress("Composing " + file.Path.filename().string(), count);
    for (const auto& level : file.Levels)
        composer.Add(level);
    while (std::ssize(file.Levels) < count) {
        file.Levels.push_back(composer.Compose(plan(static_cast<int>(file.Levels.size()) + 1, random)));
        progress.Advance();
    }
    *WriteGeneratedFile(file.Path, file.Text());
    return file;
}

} // namespace

void ComposeLists(const ContentFolders& folders, std::uint64_t seed)
{
    const auto wheels = FindWheels(folders);
    RandomGenerator random(seed);

    PathComposer classicPath(wheels, random);
    const auto classic =
        Complete({folders.ClassicList(0), {FirstLevel()}}, ClassicLevels, classicPath, PlanClassicLevel, random);

    for (int set = 1; set <= LevelResources::MaxLevelSet; ++set) {
        PathComposer path(wheels, random);
        for (const auto& shared : std::span(classic.Levels).subspan(Chapter::Capacity))
            path.Add(shared);
        Complete({folders.ClassicList(set), {FirstLevel()}}, Chapter::Capacity, path, PlanClassicLevel, random);
    }

    PathComposer dailyPath(wheels, random);
    for (const auto& level : classic.Levels)
        dailyPath.Avoid(level);
    Complete({folders.DailyList()}, GameSettings::MaxLevelDailyChallenge, dailyPath, PlanDailyPuzzle, random);
}

} // namespace quorvel
