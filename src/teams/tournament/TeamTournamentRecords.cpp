#include "teams/tournament/TeamTournamentRecords.h"

#include "events/schedule/EventTypeFields.h"
#include "utils/timeline/TimelineDates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace quorvel {

void TeamTournamentEventType::applySerializeDataFromDefaultConfig(const TeamTournamentEventType& defaultConfig)
{
    if (TeamReward.empty())
        TeamReward = defaultConfig.TeamReward;
    if (UserReward.empty())
        UserReward = defaultConfig.UserReward;
}

void TeamTournamentEventType::readOwn(const Json& object)
{
    TeamReward = ReadTexts(object, "TeamReward");
    UserReward = ReadTexts(object, "UserReward");
}

void TeamTournamentEventType::writeOwn(Json::Object& object) const
{
    object.emplace_back("TeamReward", WriteTexts(TeamReward));
    object.emplace_back("UserReward", WriteTexts(UserReward));
}

std::optional<Reward> ReadRankReward(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, RewardType>, 7> kinds{{{"HINT", RewardType::HINT},
                                                                                   {"BULLEYES", RewardType::BULLEYES},
                                                                                   {"FIRECRACK", RewardType::FIRECRACK},
                                                                                   {"COIN", RewardType::COIN},
                                                                                   {"BEES", RewardType::BEES},
                                                                                   {"REMOVEADS", RewardType::REMOVEADS},
                                                                                   {"BEE_TIME", RewardType::BEE_TIME}}};
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = text.substr(0, colon);
    const std::string_view count = text.substr(colon + 1);
    const auto kind = std::ranges::find(kinds, name, &std::pair<std::string_view, RewardType>::first);
    if (kind == kinds.end() || count.empty())
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), number);
    if (error != std::errc{} || end != count.data() + count.size())
        return std::nullopt;
    return Reward{.Type = kind->second, .Number = number};
}

Reward RewardOfRank(const std::vector<std::string>& list, int rank)
{
    const Reward none{.Type = RewardType::HINT, .Number = 0};
    if (rank < 1 || rank > static_cast<int>(list.size()))
        return none;
    return ReadRankReward(list[rank - 1]).value_or(none);
}

std::string TeamTournamentDateText(DateTime start)
{
    return CustomUtils::TimelineConfigV2::WriteDate(start);
}

std::string TeamTournamentEventKey(const std::string& dateText)
{
    if (dateText.empty())
        return {};
    std::string key = dateText;
    std::ranges::replace(key, '/', '_');
    return "TeamTournament_" + key;
}

int TeamTournamentData::Score() const
{
    int score = 0;
    for (const auto& [id, entry] : UserData)
        if (entry.HasJoined)
            score += entry.Score();
    return score;
}

namespace {

Json WithScore(const std::string& text, int score)
{
    Result<Json> parsed = Json::Parse(text);
    Json::Object object = parsed && parsed->AsObject() ? *parsed->AsObject() : Json::Object{};
    object.emplace_back("Score", Json(score));
    return Json(std::move(object));
}

} // namespace

Json ToTreeValue(const TeamTournamentUserData& entry)
{
    return WithScore(ToJson(entry), entry.Score());
}

Json ToTreeValue(const TeamTournamentData& record)
{
    Json value = WithScore(ToJson(record), record.Score());
    // Each entry carries its own points too.
    Json::Object object = *value.AsObject();
    for (auto& [key, field] : object)
        if (key == "UserData") {
            Json::Object entries;
            for (const auto& [id, entry] : record.UserData)
                entries.emplace_back(id, ToTreeValue(entry));
            field = Json(std::move(entries));
        }
    return Json(std::move(object));
}

TeamTournamentData ReadTeamTournamentData(const Json& value)
{
    if (!value.AsObject())
        return {};
    Result<TeamTournamentData> read = FromJsonValue<TeamTournamentData>(value);
    return read ? *std::move(read) : TeamTournamentData{};
}

} // namespace quorvel
