#pragma once

#include "engine/scene/Component.h"
#include "game/levels/LevelResources.h"
#include "game/levels/ScoreTables.h"
#include "game/levels/WordList.h"
#include "game/levels/WordText.h"

#include <functional>
#include <optional>
#include <utility>

namespace quorvel {

/// The level database: the words of every classic and daily level, the player's chapters and the scoring tables.
/// It is empty until Init has run.
class LevelReader : public Component {
public:
    static constexpr int MaxLevelSet = LevelResources::MaxLevelSet;
    static constexpr std::string_view StringSeparators = WordSeparator;
    /// A column's number is its position here.
    static constexpr auto ColumnNameMap = WordList::ColumnNames;
    static constexpr std::string_view BrillianceFileConfigPath = "JsonConfig/BrillianceConfig";
    static constexpr std::string_view StreakFileConfigPath = "JsonConfig/StreakConfig";

    /// Loads everything. While online it first waits, ten seconds at most, for the remote configuration, which
    /// chooses the level set of a player who has never played; `isNeverPlayed` is asked after that wait.
    Routine Init(std::function<bool()> isNeverPlayed);
    bool Inited() const { return inited; }

    /// Loads the classic list of the stored level set.
    void RefreshLevelSetDB();

    /// Nothing, with an error logged, for a line that is no level.
    static std::optional<WordLevelData> WordLevelDataFromString(std::string_view line);

    // Levels count from 1. Their words are as the list has them: see PrepareWords.
    std::optional<WordLevelData> GetLevel(int index) const;
    std::optional<WordLevelData> GetLevelDailyChallenge(int index) const;
    /// Empty for a level that there is not; likewise below.
    std::string GetLevelString(int index) const;
    std::string GetLevelStringDailyChallenge(int index) const;
    bool HasBonusWorld(int level) const;

    /// One more than the last level's number.
    int GetMaxLevel() const { return static_cast<int>(levelDB.size()); }

    // Chapters count from 1. Asking for the levels of one that there is not throws.
    int GetMaxChapter() const { return static_cast<int>(lastLevelInChapter.size()) - 1; }
    /// 0 for a level below 1, and one more than the last chapter for a level past the end.
    int GetChapterOfLevel(int level) const;
    /// Its first level and its last.
    std::pair<int, int> GetStartEndLevelOfChapter(int chapter) const;
    int GetNumberOfLevelInChapter(int chapter) const;
    /// 0, then each chapter's last level.
    const std::vector<int>& LastLevelInChapter() const { return lastLevelInChapter; }

    // Both are 0 for a count that their table does not have.
    int GetAnswerPoint(int words) const;
    int GetStreakPoint(int run) const;

    BrillianceJsonConfig BrillianceConfigIns;
    StreakJsonConfig StreakJsonConfigIns;

private:
    void OnUpdate() override;

    std::vector<std::string> levelDB;
    std::vector<std::string> levelDBDailyChallenge;
    std::vector<int> lastLevelInChapter{0};
    float timeOut = 0;
    bool inited = false;
};

} // namespace quorvel
