/*
 * Holds the counters of a level for two modes and moves them to and from the preferences. Of binds
 * one mode's fields to references with common names, and StartFresh, Save and Load work through
 * that view. Mode therefore has to be set before any of the three is called, or they touch the
 * other mode's set. Each mode has its own table of keys, while the butterfly's values have one set
 * of keys, used for the daily challenge alone.
 */
#include "game/play/LevelStatistic.h"

#include "game/play/rules/StoredCount.h"
#include "utils/general/Utils.h"

#include <charconv>

namespace quorvel {

namespace {

struct Keys {
    const char* timeSpent;
    const char* timeStampStart;
    const char* incorrectWords;
    const char* bonusWords;
    const char* words;
    const char* streak;
    const char* watchedAdsForHint;
};

// Values are stored under these exact strings, so a changed one no longer finds what was saved
// before.
constexpr Keys ClassicKeys{
    .timeSpent = "PlayerPref_TimeSpent",
    .timeStampStart = "PlayerPref_TimeStampStart",
    .incorrectWords = "PlayerPref_IncorrectWordCount",
    .bonusWords = "LevelData_BonusWordFound",
    .words = "PlayerPref_ClassicWordFound",
    .streak = "PlayerPref_Classic_CorrectStreak",
    .watchedAdsForHint = "PlayerPref_IsWatchAdsForHintUsed",
};
constexpr Keys DailyKeys{
    .timeSpent = "PlayerPref_DCTimeSpent",
    .timeStampStart = "PlayerPref_DCTimeStampStart",
    .incorrectWords = "PlayerPref_DCIncorrectWordCount",
    .bonusWords = "PlayerPref_DCBonusWordFound",
    .words = "PlayerPref_DCWordFound",
    .streak = "PlayerPref_DC_CorrectStreak",
    .watchedAdsForHint = "PlayerPref_DCIsWatchAdsForHintUsed",
};
constexpr auto PlayerPref_BF_IndexWord = "PlayerPref_BF_IndexWord";
constexpr auto PlayerPref_BF_IndexChar = "PlayerPref_BF_IndexChar";
constexpr auto PlayerPref_Number_Star_InLevel = "PlayerPref_Number_Star_InLevel";

/// 0 for a text that is not a number.
template <class Number>
Number ReadNumber(std::string_view text)
{
    Number number = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a number: "12" gives 12 and "12a" gives 0. For an empty text or a
    // number too large for the type, from_chars reaches the end without writing, and the initial 0
    // is returned.
    return std::from_chars(text.data(), end, number).ptr == end ? number : 0;
}

void SaveRuns(const char* key, const std::vector<int>& runs)
{
    std::vector<std::string> texts;
    texts.reserve(runs.size());
    for (const int run : runs)
        texts.push_back(std::to_string(run));
    Utils::SaveListToPlayerPrefs(key, texts);
}

std::vector<int> LoadRuns(const char* key)
{
    std::vector<int> runs;
    // A text that is no number becomes a run of 0 instead of being dropped, so the list keeps its
    // length. A run of -3 is raised to 0.
    for (const std::string& text : Utils::LoadPlayerPrefsToList(key))
        runs.push_back(std::clamp(ReadNumber<int>(text), 0, MaxStoredCount));
    return runs;
}

} // namespace

// The references point into this object: the result must not outlive it, and one taken from a copy
// changes the copy.
LevelStatistic::Counters LevelStatistic::Of(GameMode mode)
{
    if (mode == GameMode::DailyChallenge) {
        // The order has to follow the declaration of Counters; two swapped counts would still
        // compile.
        return {DCTimeSpent,      DCTimeStampStart, DCInCorrectWordCount,   DCBonusWordFound,
                DCWordFoundCount, DCCorrectStreak,  DCIsWatchAdsForHintUsed};
    }
    return {TimeSpent,
            TimeStampStart,
            InCorrectWordCount,
            BonusWordFound,
            ClassicWordFoundCount,
            ClassicCorrectStreak,
            IsWatchAdsForHintUsed};
}

void LevelStatistic::StartFresh(std::int64_t timeStamp)
{
    // The const fixes only the references, so the assignments below do reach the fields.
    const Counters live = Live();
    live.TimeSpent = 0;
    live.TimeStampStart = timeStamp;
    live.InCorrectWordCount = live.BonusWordFound = live.WordFoundCount = 0;
    // One run of length 0 rather than an empty list, so that there is a last run to extend.
    live.CorrectStreak = {0};
    live.IsWatchAdsForHintUsed = false;
    // This count is not kept per mode, so starting a classic level leaves the daily value alone.
    if (Mode == GameMode::DailyChallenge)
        NumberButterFlyInLevel = 0;
}

void LevelStatistic::Save()
{
    const bool isDaily = Mode == GameMode::DailyChallenge;
    const Keys& keys = isDaily ? DailyKeys : ClassicKeys;
    const Counters live = Live();
    Preferences::SetFloat(keys.timeSpent, live.TimeSpent);
    // Goes through text to keep all 64 bits; Load parses it back at the same width.
    Preferences::SetString(keys.timeStampStart, std::to_string(live.TimeStampStart));
    Preferences::SetInt(keys.incorrectWords, live.InCorrectWordCount);
    Preferences::SetInt(keys.bonusWords, live.BonusWordFound);
    Preferences::SetInt(keys.words, live.WordFoundCount);
    SaveRuns(keys.streak, live.CorrectStreak);
    Preferences::SetInt(keys.watchedAdsForHint, live.IsWatchAdsForHintUsed);
    if (isDaily) {
        Preferences::SetInt(PlayerPref_BF_IndexWord, IndexWordBF);
        Preferences::SetInt(PlayerPref_BF_IndexChar, IndexCharBF);
        Preferences::SetInt(PlayerPref_Number_Star_InLevel, NumberButterFlyInLevel);
    }
}

void LevelStatistic::Load()
{
    const bool isDaily = Mode == GameMode::DailyChallenge;
    const Keys& keys = isDaily ? DailyKeys : ClassicKeys;
    const Counters live = Live();
    live.TimeSpent = Preferences::GetFloat(keys.timeSpent);
    live.TimeStampStart = ReadNumber<std::int64_t>(Preferences::GetString(keys.timeStampStart));
    live.InCorrectWordCount = LoadCount(keys.incorrectWords);
    live.BonusWordFound = LoadCount(keys.bonusWords);
    live.WordFoundCount = LoadCount(keys.words, isDaily ? 0 : 1);
    live.CorrectStreak = LoadRuns(keys.streak);
    live.IsWatchAdsForHintUsed = Preferences::GetInt(keys.watchedAdsForHint) == 1;
    if (isDaily) {
        // Taken as stored, without a range check; CoreSaving asks the board for a box there before
        // it places the butterfly.
        IndexWordBF = Preferences::GetInt(PlayerPref_BF_IndexWord);
        IndexCharBF = Preferences::GetInt(PlayerPref_BF_IndexChar);
        NumberButterFlyInLevel = LoadCount(PlayerPref_Number_Star_InLevel);
    }
}

} // namespace quorvel
