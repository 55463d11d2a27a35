#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Json.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Record.h"
#include "ui/rewards/Reward.h"
#include "utils/timeline/TimelineConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

enum class TeamTournamentState : std::int32_t { NONE = -1, COUNTDOWN = 0, ACTIVE = 1, CLAIM = 2, OVER = 3 };
QUORVEL_ENUM(TeamTournamentState, NONE, COUNTDOWN, ACTIVE, CLAIM, OVER)

/// The team tournament's pictures, by the names of their files.
enum class TeamTournamentAsset { banner, icon, item, tutorial_1, tutorial_2, tutorial_3 };
QUORVEL_ENUM(TeamTournamentAsset, banner, icon, item, tutorial_1, tutorial_2, tutorial_3)
inline std::string AssetName(TeamTournamentAsset asset)
{
    return EnumName(asset);
}

/// The keys of the two divider rows of the member list.
enum class TeamTournamentPadderType { NOT_CONTRIBUTION = 0, NOT_PARTICIPATTION = 1 };
QUORVEL_ENUM(TeamTournamentPadderType, NOT_CONTRIBUTION, NOT_PARTICIPATTION)

/// An event type of "se_teamtnm_config": the shared fields and the rewards by rank, each "NAME:count".
class TeamTournamentEventType : public CustomUtils::TimelineConfigV2::EventType<TeamTournamentEventType> {
public:
    /// Entry i is the reward of the team ranked i + 1 in its bracket.
    std::vector<std::string> TeamReward;
    /// Entry i is the reward of the member ranked i + 1 in its team.
    std::vector<std::string> UserReward;

    void applySerializeDataFromDefaultConfig(const TeamTournamentEventType& defaultConfig) override;

protected:
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

class TeamTournamentEvent : public CustomUtils::TimelineConfigV2::EventConfig<TeamTournamentEventType> {};

/// The reward of `rank` (1 is best) in `list`; none (a hint, 0 of them) beyond its ends or for a text that does not
/// read as a reward kind's name, a colon and a whole count.
Reward RewardOfRank(const std::vector<std::string>& list, int rank);
/// Reads "COIN:500" by the kinds' own names; none for anything else.
std::optional<Reward> ReadRankReward(std::string_view text);

/// The date text of an event's start: "2024/03/18", "2024/03/18-09:30" or "2024/03/18-09:30:15".
std::string TeamTournamentDateText(DateTime start);
/// "TeamTournament_" and the date text with "_" for "/"; empty for an empty text.
std::string TeamTournamentEventKey(const std::string& dateText);

/// One member's entry in a team's record of an event.
struct TeamTournamentUserData {
    int Rank = -1;
    /// The member's brilliance when the entry was made.
    int StartScore = 0;
    int EndScore = 0;
    bool HasJoined = false;
    bool HasClaimedTeamReward = false;
    bool HasClaimedPlayerReward = false;
    int OpenMainScreenCount = 0;
    int ScoreMilestoneIndex = 0;
    bool HasSentEndEvent = false;
    bool NeedClaimPrize = false;

    /// The points gained in the event.
    int Score() const { return EndScore - StartScore; }

    bool operator==(const TeamTournamentUserData&) const = default;
};
QUORVEL_RECORD(TeamTournamentUserData, Rank, StartScore, EndScore, HasJoined, HasClaimedTeamReward,
               HasClaimedPlayerReward, OpenMainScreenCount, ScoreMilestoneIndex, HasSentEndEvent, NeedClaimPrize)

/// The player's entry as written last, until the server has confirmed it: points won while the link is down are kept
/// with it, in the preferences, and sent again once the link is back. The entry holds totals, never a gain, so a
/// second arrival of the same entry changes nothing.
struct HeldTeamTournamentEntry {
    std::string groupId;
    std::string eventKey;
    std::string userId;
    TeamTournamentUserData entry;

    bool operator==(const HeldTeamTournamentEntry&) const = default;
};
QUORVEL_RECORD(HeldTeamTournamentEntry, groupId, eventKey, userId, entry)

/// A member as the final standings show it.
struct RewardedTeamTournamentUserData {
    std::string nickname;
    int avatarId = 0;

    bool operator==(const RewardedTeamTournamentUserData&) const = default;
};
QUORVEL_RECORD(RewardedTeamTournamentUserData, nickname, avatarId)

/// One team's record of one event, under groups/<gid>/tournamentData/<event key>.
struct TeamTournamentData {
    std::string EventName;
    int Rank = -1;
    bool HasStartedEvent = false;
    std::string EventStartDate;
    float Duration = 0;
    std::vector<std::string> groupIds;
    OrderedMap<std::string, RewardedTeamTournamentUserData> RewardedUserData;
    OrderedMap<std::string, TeamTournamentUserData> UserData;
    int ScoreMilestoneIndex = 0;

    /// The sum of the points of the joined members; the others never count.
    int Score() const;
};
QUORVEL_RECORD(TeamTournamentData, EventName, Rank, HasStartedEvent, EventStartDate, Duration, groupIds,
               RewardedUserData, UserData, ScoreMilestoneIndex)

/// The tree's values of the records: the fields in order, then "Score" with the points at the time of writing.
Json ToTreeValue(const TeamTournamentUserData& entry);
Json ToTreeValue(const TeamTournamentData& record);
/// A value that is missing, or is no record, reads as a new record.
TeamTournamentData ReadTeamTournamentData(const Json& value);

} // namespace quorvel
