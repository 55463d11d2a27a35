/*
 * Loads, saves and completes the prize bands of an event type, and turns a server answer into
 * leaderboard rows.
 */
#include "events/tournament/TournamentRecords.h"

#include "events/schedule/EventTypeFields.h"

namespace quorvel {

void TournamentEventType::applySerializeDataFromDefaultConfig(const TournamentEventType& defaultConfig)
{
    // Each list on its own: a type may keep its bounds and take the default's rewards.
    if (Rank.empty())
        Rank = defaultConfig.Rank;
    // Rewards pair with bounds by position, so five bounds with three default rewards leave the
    // last two bands paying 0 in CalculateReward.
    if (RankReward.empty())
        RankReward = defaultConfig.RankReward;
}

void TournamentEventType::readOwn(const Json& object)
{
    Rank = ReadInts(object, "Rank");
    RankReward = ReadInts(object, "RankReward");
}

void TournamentEventType::writeOwn(Json::Object& object) const
{
    object.emplace_back("Rank", WriteInts(Rank));
    object.emplace_back("RankReward", WriteInts(RankReward));
}

std::vector<UserTournamentData> ReadTournamentRows(const std::string& text)
{
    if (text.empty())
        return {};
    // A failed read looks the same to callers as an answer without rows; the join treats both as
    // no group.
    Result<std::vector<UserTournamentData>> rows = FromJson<std::vector<UserTournamentData>>(text);
    if (!rows)
        return {};
    std::vector<UserTournamentData> read = *rows;
    for (UserTournamentData& row : read)
        row.Rank += 1;
    return read;
}

} // namespace quorvel
