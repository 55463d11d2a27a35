#include "tools/content/ComposeLists.h"

#include "game/GameSettings.h"
#include "game/levels/Chapter.h"
#include "game/levels/LevelResources.h"
#include "tools/content/BoardLayout.h"
#include "tools/content/LevelFile.h"
#include "tools/content/LevelRules.h"
#include "tools/content/PathComposer.h"
#include "tools/content/ProgressLine.h"
#include "tools/layout/GeneratedFile.h"

#include <filesystem>
#include <map>
#include <set>
#include <span>

namespace quorvel {

namespace {

constexpr int ClassicLevels = 2000;

/// The tutorial asks for these two words by name.
WordLevelData FirstLevel()
{
    return {.LevelOfChapter = 1, .NumericLevel = 1, .Words = {"WHO", "HOW"}};
}

/// One list: which of its levels stay, and how the others are planned.
struct Path {
    std::filesystem::path file;
    int count;
    LevelPlan (*plan)(int, RandomGenerator&);
    bool isClassic;
};

/// The levels of the list as it stands that stay, by number; they are added to the path as they are found. A level
/// stays when it keeps every rule and fits the path.
std::map<int, WordLevelData> KeptLevels(const Path& path, const AnswerRules& rules, int keptBelow,
                                        PathComposer& composer)
{
    std::map<int, WordLevelData> kept;
    const auto keep = [&](const WordLevelData& level) {
        composer.Add(level);
        kept.emplace(level.NumericLevel, level);
    };
    if (path.isClassic)
        keep(FirstLevel());
    if (!std::filesystem::exists(path.file))
        return kept;
    for (auto level : LevelFile::Read(path.file).Levels) {
        if (level.NumericLevel >= std::min(keptBelow, path.count + 1) || kept.contains(level.NumericLevel))
            continue;
        PrepareWords(level);
        const bool isSound = LevelRules::CheckWords(level) &&
                             rules.Check(level, path.isClassic && IsPlannedWithoutShortWords(level.NumericLevel)) &&
                             composer.Fits(level) && LayOutBoard(level);
        if (isSound)
            keep(level);
    }
    return kept;
}

/// Composes the levels that do not stay, and writes the list.
LevelFile Complete(const Path& path, const std::map<int, WordLevelData>& kept, PathComposer& composer,
                   RandomGenerator& random)
{
    ProgressLine progress("Composing " + path.file.filename().string(), path.count);
    LevelFile file{path.file};
    for (int number = 1; number <= path.count; ++number) {
        const auto stays = kept.find(number);
        file.Levels.push_back(stays != kept.end() ? stays->second : composer.Compose(path.plan(number, random)));
        progress.Advance();
    }
    *WriteGeneratedFile(file.Path, file.Text());
    return file;
}

} // namespace

void ComposeLists(const ContentFolders& folders, std::uint64_t seed, int keptBelow)
{
    const AnswerRules rules(folders);
    const auto wheels = FindWheels(folders, rules);
    RandomGenerator random(seed);

    // The daily puzzles that stay keep their wheels from the classic levels still to compose.
    const Path classicList{folders.ClassicList(0), ClassicLevels, PlanClassicLevel, true};
    const Path dailyList{folders.DailyList(), GameSettings::MaxLevelDailyChallenge, PlanDailyPuzzle, false};
    PathComposer classicPath(wheels, random), dailyPath(wheels, random);
    const auto keptClassic = KeptLevels(classicList, rules, keptBelow, classicPath);
    for (const auto& [number, level] : keptClassic)
        dailyPath.Exclude(level);
    const auto keptDaily = KeptLevels(dailyList, rules, keptBelow > 1 ? dailyList.count + 1 : 1, dailyPath);
    for (const auto& [number, level] : keptDaily)
        classicPath.Exclude(level);
    const auto classic = Complete(classicList, keptClassic, classicPath, random);

    for (int set = 1; set <= LevelResources::MaxLevelSet; ++set) {
        const Path setList{folders.ClassicList(set), Chapter::Capacity, PlanClassicLevel, true};
        PathComposer path(wheels, random);
        for (const auto& shared : std::span(classic.Levels).subspan(Chapter::Capacity))
            path.Add(shared);
        Complete(setList, KeptLevels(setList, rules, keptBelow, path), path, random);
    }

    for (const auto& level : classic.Levels)
        dailyPath.Exclude(level);
    Complete(dailyList, keptDaily, dailyPath, random);
}

} // namespace quorvel
