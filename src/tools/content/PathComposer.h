#pragma once

#include "game/levels/WordLevelData.h"
#include "tools/content/LevelPlan.h"
#include "tools/content/Vocabulary.h"

#include <optional>
#include <set>
#include <unordered_map>

namespace quorvel {

/// Finds words for the levels of one path, so that no wheel comes twice and no answer comes back soon.
class PathComposer {
public:
    /// Keeps a reference to both.
    PathComposer(const std::vector<Wheel>& wheels, RandomGenerator& random) : wheels(wheels), random(random) {}

    /// Takes note of a level of the path that is settled already, before or after those still to compose.
    void Add(const WordLevelData& level);
    /// Keeps the wheel of another path's level out of this one.
    void Exclude(const WordLevelData& level);
    /// Whether the level could be added: its wheel is not yet taken, and none of its answers comes within a few
    /// levels of the same answer.
    bool Fits(const WordLevelData& level) const;

    /// A level that is known to make a board; it is added to the path. Throws when no wheel is left for it.
    WordLevelData Compose(const LevelPlan& plan);

private:
    /// A choice of words from one wheel. The lower its cost, the better it reads.
    struct Draft {
        WordLevelData level;
        int cost = 0;
    };

    std::optional<WordLevelData> TryCompose(const LevelPlan& plan);
    std::optional<Draft> MakeDraft(const Wheel& wheel, const LevelPlan& plan);
    std::optional<int> CostOf(const Answer& answer, const LevelPlan& plan);

    const std::vector<Wheel>& wheels;
    RandomGenerator& random;
    std::set<std::string> usedWheels;
    std::unordered_map<std::string, std::vector<int>> levelsOfAnswer;
};

} // namespace quorvel
