/*
 * Runs the simulated opponents on due times instead of a live timer. Generate sets level 0 and a
 * first due time, Advance replays what has fallen due and asks NextDelay for each following wait,
 * and Cards turns the bots into racers. The caller owns the table and passes in the clock and the
 * random draws.
 */
#include "events/race/WordRaceBots.h"

#include "events/race/WordRaceConfig.h"

#include <stdexcept>

namespace quorvel::WordRaceBots {

WordRaceBotDataTable Generate(const std::vector<std::string>& names, int avatarCount, std::int64_t nowSeconds,
                              const std::function<int(int bound)>& randomBelow, const DrawDuration& draw)
{
    if (names.size() < 2)
        throw std::invalid_argument("The bots need two names");
    std::vector<WordRaceBotDataItem> bots;
    for (std::size_t index = 0; index < 2; ++index) {
        bots.push_back({.Name = names[index],
                        .AvatarId = randomBelow(std::max(1, avatarCount)),
                        .Brilliance = 0,
                        .NextBrillianceUpTime = nowSeconds + draw(index == 0, 0)});
    }
    return {.BotData = std::move(bots)};
}

// With a goal of 12 the late stage starts at level 9, whatever the player's score. Below it, a bot
// at level 5 against a player at 3 leads by 2: draws of 150 and 180 give 150 + 2 * 180 = 510
// seconds.
int NextDelay(bool firstBot, int brilliance, int playerBrilliance, int goal, const DrawDuration& draw)
{
    int delay = draw(firstBot, 0);
    const int lateStage = goal - 3;
    if (brilliance <= WordRaceConfig::BotLevelStage0)
        return delay;
    if (brilliance >= lateStage)
        return delay + draw(firstBot, 2);
    const int lead = brilliance - playerBrilliance;
    if (lead < 0)
        return delay;
    if (lead < WordRaceConfig::BotLevelStage2Delta)
        return delay + lead * draw(firstBot, 1);
    return delay + draw(firstBot, 2);
}

void Advance(WordRaceBotDataItem& bot, bool firstBot, int playerBrilliance, int goal, std::int64_t nowSeconds,
             const DrawDuration& draw)
{
    // The cap bounds the loop when delays are tiny or the gap is long; levels still due wait for
    // the next call. Reaching the goal does not stop a bot.
    for (int step = 0; step < MaxLevelUpsPerCall; ++step) {
        const std::int64_t due = bot.NextBrillianceUpTime;
        if (due >= nowSeconds)
            return;
        ++bot.Brilliance;
        bot.NextBrillianceUpTime = due + NextDelay(firstBot, bot.Brilliance, playerBrilliance, goal, draw);
    }
}

std::vector<UserWordRaceData> Cards(const WordRaceBotDataTable& table)
{
    std::vector<UserWordRaceData> cards;
    if (!table.BotData)
        return cards;
    for (const WordRaceBotDataItem& bot : *table.BotData)
        cards.push_back({.Name = bot.Name, .AvatarId = bot.AvatarId, .Brilliance = bot.Brilliance});
    return cards;
}

} // namespace quorvel::WordRaceBots
