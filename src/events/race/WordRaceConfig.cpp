/*
 * Supplies the race goal and the lists of delays that the simulated racers draw from. A list is
 * built from a range per bot and stage and a step per stage. With CHEAT on, each of these values
 * can be overridden in Preferences and falls back to the built-in one; otherwise the stored
 * overrides are not read.
 */
#include "events/race/WordRaceConfig.h"

#include "engine/storage/Preferences.h"
#include "events/race/WordRaceManager.h"
#include "utils/logging/PlatformUtils.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace quorvel::WordRaceConfig {
namespace {

struct Bounds {
    int min;
    int max;
};

// By bot, then stage.
constexpr std::array<std::array<Bounds, 3>, 2> botDefaultDurations{{
    {{{150, 330}, {180, 555}, {1200, 3600}}},
    {{{210, 450}, {330, 780}, {1800, 5400}}},
}};
// The step between candidate delays by stage, the same for both bots.
constexpr std::array<int, 3> botDefaultDiffs{60, 75, 600};

// Bots count from 1 and stages from 0. The tables are indexed without a bounds check, so this has
// to run before each lookup.
void CheckBotStage(int bot, int stage)
{
    if (bot < 1 || bot > 2 || stage < 0 || stage > 2)
        throw std::out_of_range(fmt::format("No bot {} at stage {}", bot, stage));
}

// The kind is "a" for the minimum, "b" for the maximum and "diff" for the step: the minimum of bot
// 2 at stage 1 is under "WordRaceBotTimeCheat21a".
std::string CheatKey(int bot, int stage, std::string_view kind)
{
    return fmt::format("WordRaceBotTimeCheat{}{}{}", bot, stage, kind);
}

} // namespace

std::string GetConfigBackendKey()
{
    return "se_race_config";
}

int MaxScore()
{
    return WordRaceManager::LevelGoal();
}

int BotLevelStage2()
{
    return MaxScore() - 3;
}

// The end is included only when a step lands on it: 150 to 330 by 60 gives 150, 210, 270, 330,
// while 100 to 250 by 60 stops at 220. A start above the end gives an empty list.
std::vector<int> GenerateBotDurations(int start, int end, int intervals)
{
    std::vector<int> durations;
    if (intervals <= 0)
        return durations;
    for (int duration = start; duration <= end; duration += intervals)
        durations.push_back(duration);
    return durations;
}

std::vector<int> GetBotDurationsForRandom(int bot, int stage)
{
    CheckBotStage(bot, stage);
    if constexpr (CustomUtils::PlatformUtils::CHEAT) {
        return GenerateBotDurations(GetBotDurationCheat(bot, stage, true), GetBotDurationCheat(bot, stage, false),
                                    GetBotDiffCheat(bot, stage));
    } else {
        const Bounds bounds = botDefaultDurations[std::size_t(bot - 1)][std::size_t(stage)];
        return GenerateBotDurations(bounds.min, bounds.max, botDefaultDiffs[std::size_t(stage)]);
    }
}

int GetBotDurationCheat(int bot, int stage, bool isMin)
{
    CheckBotStage(bot, stage);
    const Bounds bounds = botDefaultDurations[std::size_t(bot - 1)][std::size_t(stage)];
    return Preferences::GetInt(CheatKey(bot, stage, isMin ? "a" : "b"), isMin ? bounds.min : bounds.max);
}

void SetBotDurationCheat(int bot, int stage, bool isMin, int seconds)
{
    CheckBotStage(bot, stage);
    Preferences::SetInt(CheatKey(bot, stage, isMin ? "a" : "b"), seconds);
}

int GetBotDiffCheat(int bot, int stage)
{
    CheckBotStage(bot, stage);
    return Preferences::GetInt(CheatKey(bot, stage, "diff"), botDefaultDiffs[std::size_t(stage)]);
}

void SetBotDiffCheat(int bot, int stage, int step)
{
    CheckBotStage(bot, stage);
    // An empty list of delays would leave the bot with nothing to draw.
    if (step <= 0)
        throw std::invalid_argument("A bot's step must be above 0");
    Preferences::SetInt(CheatKey(bot, stage, "diff"), step);
}

} // namespace quorvel::WordRaceConfig
