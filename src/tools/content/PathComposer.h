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
    /// Leaves the wheel of another path's level for when no other will do.
    void Avoid(const WordLevelData& level);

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
    std::set<std::string> avoidedWheels;
    std::unordered_map<std::string, std::vector<int>> levelsOfAnswer;
};

} // namespace quorvel
