/*
 * Turns a backend answer into the race record's racer list and tells from that record whether the
 * race is over. ApplyAnswer merges the cards that ReadRacers yields with what the record holds,
 * then has RankRacers write the ranks. The racer list, the start scores and the finishes share one
 * index: the player at 0, the opponent `UserIDs[k]` at k + 1, the bots last. An answer with
 * `recordStartScores` sets the ids and start scores from which later answers are counted.
 */
#include "events/race/WordRaceRules.h"

#include "events/race/WordRaceConfig.h"

#include <algorithm>

namespace quorvel::WordRaceRules {

Result<std::vector<UserWordRaceData>> ReadRacers(std::string_view answer)
{
    const Result<Json> json = Json::Parse(answer);
    if (!json)
        return Error{json.Message()};
    const Json::Array* rows = json->AsArray();
    if (!rows)
        return Error{"The racers are not a list"};
    std::vector<UserWordRaceData> racers;
    for (const Json& row : *rows) {
        Result<UserWordRaceData> racer = FromJsonValue<UserWordRaceData>(row);
        if (!racer)
            return Error{racer.Message()};
        racers.push_back(*std::move(racer));
    }
    return racers;
}

void RankRacers(std::vector<UserWordRaceData>& racers, std::vector<int>& finishes)
{
    // With fewer finishes than racers nothing is written, so the cards keep the ranks they came
    // with.
    if (finishes.size() < racers.size())
        return;
    // A finish of 0 is a real place, the first, so a table of zeros would otherwise rank every
    // racer as the winner.
    if (std::ranges::all_of(finishes, [](int finish) { return finish == 0; }))
        std::ranges::fill(finishes, -1);
    // Ranks count from 0, so the unfinished racers start at the number of latched finishes: {-1,
    // 0, -1} gives 1, and they share out the ranks from 1 on.
    const int finished = int(std::ranges::count_if(finishes, [](int finish) { return finish >= 0; }));
    const auto isFinished = [&](std::size_t index) { return finishes[index] >= 0; };
    for (std::size_t index = 0; index < racers.size(); ++index)
        racers[index].Rank = isFinished(index) ? finishes[index] : finished;
    for (std::size_t i = 0; i < racers.size(); ++i) {
        for (std::size_t j = i + 1; j < racers.size(); ++j) {
            if (isFinished(i) || isFinished(j))
                continue;
            // Each pair of unfinished racers pushes its loser down by one, and a tie pushes the
            // later one. With nobody finished, `Brilliance` 5, 9, 5 ends as ranks 1, 0, 2.
            if (racers[i].Brilliance < racers[j].Brilliance)
                ++racers[i].Rank;
            else
                ++racers[j].Rank;
        }
    }
}

bool IsRaceCompleted(const WordRaceData& record, int goal)
{
    // This goes before the settled flag: a race not joined, or one without racers, is not
    // completed even when `HasFinishedRace` is set.
    if (!record.HasJoinedRace || record.UserWordRaceDataArray.empty())
        return false;
    if (record.HasFinishedRace)
        return true;
    const auto atGoal = std::ranges::count_if(
        record.UserWordRaceDataArray, [goal](const UserWordRaceData& racer) { return racer.Brilliance >= goal; });
    // ApplyAnswer copies `Score` into the player's card, so testing `Score` itself also counts
    // points made since the last answer.
    return atGoal >= 3 || record.Score >= goal;
}

std::int64_t ActiveUsersValue(int highestLevel, std::int64_t secondsFromStart)
{
    // A level equal to `MaxLowerGroupLevel` is still in the lower band. Were `MaxTimeStamp` 1000,
    // 1005 seconds would give 5 in the lower band and 1005 in the upper one.
    const std::int64_t band = highestLevel > WordRaceConfig::MaxLowerGroupLevel ? WordRaceConfig::MaxTimeStamp : 0;
    // C++'s remainder takes the sign of the dividend.
    return band + secondsFromStart % WordRaceConfig::MaxTimeStamp;
}

namespace {

int At(const std::vector<int>& values, std::size_t index)
{
    // An index past the end reads as 0, so an opponent without a stored start score is counted
    // from zero.
    return index < values.size() ? values[index] : 0;
}

void Put(std::vector<int>& values, std::size_t index, int value)
{
    // Entries skipped by the growth become 0, the same value that At gives for a missing one.
    if (values.size() <= index)
        values.resize(index + 1, 0);
    values[index] = value;
}

} // namespace

Status ApplyAnswer(WordRaceData& record, const Answer& answer, UserWordRaceData& player)
{
    const std::vector<UserWordRaceData>& rows = answer.racers;
    // `rows.front()` is read from here on, so an empty answer has to stop first.
    if (rows.empty())
        return Error{"The answer has no racers"};
    // With an empty `playerId` the check is skipped and the first row is taken as the player's.
    if (!answer.playerId.empty() && rows.front().Id != answer.playerId)
        return Error{"The answer does not begin with the player"};
    // The slots of the real opponents, between the player and the bots.
    const std::size_t opponentSlots =
        std::size_t(WordRaceConfig::MaxUserCard) - 1 - std::min<std::size_t>(answer.bots.size(), 2);

    std::vector<UserWordRaceData> racers;
    if (answer.recordStartScores) {
        player.Clone(rows.front());
        record.UserIDs.clear();
        racers.push_back(rows.front());
        // An id goes into `UserIDs` together with its card, which keeps `racers[k + 1]` the card
        // of `UserIDs[k]`. Rows without an id, the player's own and repeated ones take no slot.
        for (std::size_t index = 1; index < rows.size() && record.UserIDs.size() < opponentSlots; ++index) {
            if (rows[index].Id.empty() || rows[index].Id == rows.front().Id ||
                std::ranges::find(record.UserIDs, rows[index].Id) != record.UserIDs.end())
                continue;
            record.UserIDs.push_back(rows[index].Id);
            racers.push_back(rows[index]);
        }
        for (const UserWordRaceData& bot : answer.bots)
            racers.push_back(bot);
        record.UserStartScores.clear();
        // Slots up to `UserIDs.size()` are the player and the opponents, the rest are bots. With
        // two opponents and two bots, slots 0 to 2 store their current values and slots 3 and 4
        // store 0.
        for (std::size_t slot = 0; slot < racers.size(); ++slot) {
            record.UserStartScores.push_back(slot <= record.UserIDs.size() ? racers[slot].Brilliance : 0);
            racers[slot].Brilliance = 0;
        }
    } else {
        // The player's points come from the record's `Score`, not from the answer, so no start
        // score is taken off.
        UserWordRaceData own = rows.front();
        own.Brilliance = record.Score;
        racers.push_back(own);
        // An opponent missing from this answer keeps the card it had.
        std::vector<UserWordRaceData> opponents(record.UserIDs.size());
        std::vector<bool> answered(record.UserIDs.size(), false);
        // Each slot begins with its id and, where the old list has the same id at that place, with
        // the old card.
        for (std::size_t slot = 0; slot < record.UserIDs.size(); ++slot) {
            opponents[slot].Id = record.UserIDs[slot];
            if (slot + 1 < record.UserWordRaceDataArray.size() &&
                record.UserWordRaceDataArray[slot + 1].Id == record.UserIDs[slot])
                opponents[slot] = record.UserWordRaceDataArray[slot + 1];
        }
        // Newcomers wait until all rows are read, since only then is it known which opponents are
        // missing and leave their slots free.
        std::vector<const UserWordRaceData*> newcomers;
        for (std::size_t index = 1; index < rows.size(); ++index) {
            const UserWordRaceData& row = rows[index];
            if (row.Id.empty() || row.Id == rows.front().Id)
                continue;
            const auto found = std::ranges::find(record.UserIDs, row.Id);
            if (found == record.UserIDs.end()) {
                newcomers.push_back(&row);
                continue;
            }
            const auto slot = std::size_t(found - record.UserIDs.begin());
            opponents[slot] = row;
            // With a start of 120, a value of 150 counts as 30, and a value of 100 as 0 rather
            // than -20.
            opponents[slot].Brilliance = std::max(0, row.Brilliance - At(record.UserStartScores, slot + 1));
            answered[slot] = true;
        }
        for (const UserWordRaceData* row : newcomers) {
            auto free = std::ranges::find(answered, false);
            if (free == answered.end()) {
                // Every opponent has answered and the list is full, so the remaining newcomers are
                // dropped.
                if (record.UserIDs.size() >= opponentSlots)
                    break;
                // A race that began with fewer opponents than it holds.
                record.UserIDs.push_back(row->Id);
                opponents.push_back(*row);
                answered.push_back(false);
                // The `push_back` may have moved the flags, so the iterator is taken anew.
                free = answered.end() - 1;
                // The bots' start scores and finishes move one slot on with them.
                const std::size_t slot = record.UserIDs.size();
                // `slot` is the newcomer's place in the racer list. If there were two opponents,
                // it is 3, where the first bot stood.
                record.UserStartScores.insert(
                    record.UserStartScores.begin() + std::ptrdiff_t(std::min(slot, record.UserStartScores.size())), 0);
                if (slot <= record.UserRaceFinishes.size()) {
                    record.UserRaceFinishes.insert(record.UserRaceFinishes.begin() + std::ptrdiff_t(slot), -1);
                    if (record.UserRaceFinishes.size() > std::size_t(WordRaceConfig::MaxUserCard))
                        record.UserRaceFinishes.resize(std::size_t(WordRaceConfig::MaxUserCard));
                }
                record.UserPositionsOnUI.clear();
            }
            const auto slot = std::size_t(free - answered.begin());
            record.UserIDs[slot] = row->Id;
            // The newcomer's current value becomes its start: 200 now shows as 0, and 230 in the
            // next answer as 30.
            Put(record.UserStartScores, slot + 1, row->Brilliance);
            if (slot + 1 < record.UserRaceFinishes.size())
                record.UserRaceFinishes[slot + 1] = -1;
            opponents[slot] = *row;
            opponents[slot].Brilliance = 0;
            *free = true;
        }
        for (UserWordRaceData& opponent : opponents)
            racers.push_back(std::move(opponent));
        for (const UserWordRaceData& bot : answer.bots)
            racers.push_back(bot);
    }
    RankRacers(racers, record.UserRaceFinishes);
    // The rank is read before the list is moved into the record, which leaves `racers` without its
    // cards.
    player.Rank = racers.front().Rank;
    record.UserWordRaceDataArray = std::move(racers);
    return {};
}

} // namespace quorvel::WordRaceRules
