#include "events/tournament/TournamentRecords.h"

namespace quorvel {
namespace {

std::vector<int> ReadInts(const Json& object, std::string_view key)
{
    std::vector<int> values;
    if (const Json::Array* array = object[key].AsArray()) {
        for (const Json& value : *array) {
            if (const auto whole = value.AsInteger())
                values.push_back(static_cast<int>(*whole));
            else if (const auto real = value.AsReal())
                values.push_back(static_cast<int>(*real));
        }
    }
    return values;
}

Json WriteInts(const std::vector<int>& values)
{
    Json::Array array;
    for (const int value : values)
        array.emplace_back(value);
    return Json(std::move(array));
}

} // namespace

void TournamentEventType::applySerializeDataFromDefaultConfig(const TournamentEventType& defaultConfig)
{
    // Each list on its own: a type may keep its bounds and take the default's rewards.
    if (Rank.empty())
        Rank = defaultConfig.Rank;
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
    Result<std::vector<UserTournamentData>> rows = FromJson<std::vector<UserTournamentData>>(text);
    if (!rows)
        return {};
    std::vector<UserTournamentData> read = *rows;
    for (UserTournamentData& row : read)
        row.Rank += 1;
    return read;
}

} // namespace quorvel
