/*
 * Reads the word lists and scoring tables from the resources and answers questions about levels
 * and chapters from them. Init loads the tables and the daily list, may take a remotely chosen
 * level set, and only then calls RefreshLevelSetDB, which reads the stored set. The lists are kept
 * as raw lines, so each GetLevel parses its line anew. levelDB and lastLevelInChapter describe the
 * same list and are replaced together.
 */
#include "game/levels/LevelReader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/levels/LevelSet.h"
#include "game/levels/LoadResource.h"
#include "game/ports/ServicesPort.h"
#include "platform/Platform.h"
#include "utils/collections/ListAccess.h"

#include <algorithm>

namespace quorvel {

namespace {

using CustomUtils::ListUtils::TryGet;

constexpr float SecondsToWaitForRemoteConfig = 10;

bool IsFirstFetchCompleted()
{
    return Port<ServicesPort>().IsFirstFetchCompleted();
}

} // namespace

Routine LevelReader::Init(std::function<bool()> isNeverPlayed)
{
    inited = false;
    BrillianceConfigIns = ValueOrLog(LoadRecord<BrillianceJsonConfig>(BrillianceFileConfigPath));
    StreakJsonConfigIns = ValueOrLog(LoadRecord<StreakJsonConfig>(StreakFileConfigPath));
    levelDBDailyChallenge = WordList::Lines(ValueOrLog(LoadResourceText(LevelResources::DailyList)));

    if (Platform().reachability->IsReachable()) {
        timeOut = SecondsToWaitForRemoteConfig;
        // OnUpdate counts timeOut down, so this wait ends through the component's updates even if
        // the fetch never completes.
        co_await WaitUntil{[this] { return IsFirstFetchCompleted() || timeOut <= 0; }};
        // The wait may have ended by running out of time, so the fetch is checked again; without
        // it the stored set stays in use.
        if (IsFirstFetchCompleted() && isNeverPlayed())
            TakeRemoteLevelSet();
    } else {
        co_await NextFrame{};
    }
    RefreshLevelSetDB();
    inited = true;
}

void LevelReader::RefreshLevelSetDB()
{
    const int set = StoredLevelSet();
    Log::Info(set > 0 ? fmt::format("[ABT FTUE] Level set {}", set) : "[ABT FTUE] Level set 0 (default)");
    levelDB = WordList::Lines(ValueOrLog(LoadResourceText(LevelResources::ClassicList(set))));
    Log::Info("Processing Level Db");
    lastLevelInChapter = WordList::ChapterEnds(levelDB);
}

std::optional<WordLevelData> LevelReader::WordLevelDataFromString(std::string_view line)
{
    auto level = WordList::ParseLine(line);
    if (level)
        return *std::move(level);
    WordList::LogBadLine(line, level.Message());
    return std::nullopt;
}

std::optional<WordLevelData> LevelReader::GetLevel(int index) const
{
    return WordLevelDataFromString(GetLevelString(index));
}

std::optional<WordLevelData> LevelReader::GetLevelDailyChallenge(int index) const
{
    return WordLevelDataFromString(GetLevelStringDailyChallenge(index));
}

std::string LevelReader::GetLevelString(int index) const
{
    return TryGet(levelDB, index);
}

std::string LevelReader::GetLevelStringDailyChallenge(int index) const
{
    return TryGet(levelDBDailyChallenge, index);
}

bool LevelReader::HasBonusWorld(int level) const
{
    const auto data = GetLevel(level);
    return data && !data->BonusWords.empty();
}

int LevelReader::GetChapterOfLevel(int level) const
{
    // The search runs from the back for the nearest chapter end below the level, and the entries
    // up to it give the chapter. With ends 0, 10 and 25, level 11 finds 10, the second entry, so
    // it is in chapter 2, while level 10 finds 0 and is in chapter 1.
    const auto before = std::find_if(lastLevelInChapter.rbegin(), lastLevelInChapter.rend(),
                                     [level](int last) { return last < level; });
    return static_cast<int>(lastLevelInChapter.rend() - before);
}

std::pair<int, int> LevelReader::GetStartEndLevelOfChapter(int chapter) const
{
    // With ends 0, 10 and 25, chapter 2 gives 11 and 25.
    return {lastLevelInChapter.at(chapter - 1) + 1, lastLevelInChapter.at(chapter)};
}

int LevelReader::GetNumberOfLevelInChapter(int chapter) const
{
    const auto [first, last] = GetStartEndLevelOfChapter(chapter);
    return last - first + 1;
}

int LevelReader::GetAnswerPoint(int words) const
{
    return TryGet(BrillianceConfigIns.Data, words).AnswerPoint;
}

int LevelReader::GetStreakPoint(int run) const
{
    return TryGet(StreakJsonConfigIns.Data, run).StreakPoint;
}

void LevelReader::OnUpdate()
{
    timeOut = std::max(timeOut - Time::Delta(), 0.f);
}

} // namespace quorvel
