#pragma once

#include "engine/core/Result.h"
#include "events/race/WordRaceData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The race's rules, with no scene in them: reading the backend's racers, ranking, completion and the value of the
/// active-users statistic.
namespace quorvel::WordRaceRules {

/// The racer cards of an answer, in its order. An error for a text that is no array of cards.
Result<std::vector<UserWordRaceData>> ReadRacers(std::string_view answer);

/// Ranks in place. Racers whose finish is latched keep it; the others follow by descending `Brilliance`, ties in
/// racer order. Needs a finish entry for every racer; a table of zeros counts as nobody finished and becomes -1s.
void RankRacers(std::vector<UserWordRaceData>& racers, std::vector<int>& finishes);

/// Settled, three racers at the goal, or the player at it.
bool IsRaceCompleted(const WordRaceData& record, int goal);

/// The upper band for a player above level 80, plus the seconds since the event's start, the remainder keeping
/// their sign.
std::int64_t ActiveUsersValue(int highestLevel, std::int64_t secondsFromStart);

struct Answer {
    /// The racers of a "WordRace" answer: the caller first.
    std::vector<UserWordRaceData> racers;
    /// The caller's backend id, when known: an answer that does not begin with it is not this player's race.
    std::string playerId;
    /// The simulated racers' cards, already advanced.
    std::vector<UserWordRaceData> bots;
    /// The race starts now: every racer's current value is its start.
    bool recordStartScores = false;
};

/// Makes the record's racer list from an answer: the player, the opponents, the bots, each counted from its start.
/// Each opponent keeps its slot by id, so its start score and finish never pass to another racer; a new opponent
/// takes the slot of one that left and counts from now. The record is untouched when the answer is refused.
/// `player` is the player's own card.
Status ApplyAnswer(WordRaceData& record, const Answer& answer, UserWordRaceData& player);

} // namespace quorvel::WordRaceRules
