#pragma once

#include "engine/data/Record.h"
#include "utils/timeline/TimelineConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

enum class TournamentState : std::int32_t { NONE = -1, COUNTDOWN = 0, ACTIVE = 1, CLAIM = 2, OVER = 3 };
QUORVEL_ENUM(TournamentState, NONE, COUNTDOWN, ACTIVE, CLAIM, OVER)

/// The six pictures of an event type, each the file named after its value with ".png".
enum class TournamentAsset { banner, icon, item, tutorial_1, tutorial_2, tutorial_3 };
QUORVEL_ENUM(TournamentAsset, banner, icon, item, tutorial_1, tutorial_2, tutorial_3)
inline std::string AssetName(TournamentAsset asset)
{
    return EnumName(asset);
}

/// An event type of "se_tnm_config": the shared fields and the prize bands.
class TournamentEventType : public CustomUtils::TimelineConfigV2::EventType<TournamentEventType> {
public:
    /// The upper rank bound of each prize band, ascending.
    std::vector<int> Rank;
    /// The coins of each band; as long as Rank.
    std::vector<int> RankReward;

protected:
    void applySerializeDataFromDefaultConfig(const TournamentEventType& defaultConfig) override;
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

class TournamentEvent : public CustomUtils::TimelineConfigV2::EventConfig<TournamentEventType> {};

/// How active the bots are, from the built-in "tournament_bot_config_local".
struct TournamentBotConfig {
    int Version = 0;
    bool Enable = false;
    std::string Name;
    std::vector<int> Rank;
    std::vector<float> ActiveRatio;
};
QUORVEL_RECORD(TournamentBotConfig, Version, Enable, Name, Rank, ActiveRatio)

struct TournamentPlayerName {
    std::vector<std::string> Name;
};
QUORVEL_RECORD(TournamentPlayerName, Name)

/// A leaderboard row. A bot's Id is "Bot" and its place in the bot table.
struct UserTournamentData {
    std::string Id;
    std::string Name;
    int Rank = 0;
    int AvatarId = 0;
    int TileId = 0;
    int BGId = 0;
    int Level = 0;
    /// The row's tournament points.
    int Brilliance = 0;

    bool operator==(const UserTournamentData&) const = default;
};
QUORVEL_RECORD(UserTournamentData, Id, Name, Rank, AvatarId, TileId, BGId, Level, Brilliance)

struct TournamentBotDataItem {
    std::string Name;
    int Rank = 0;
    int AvatarId = 0;
    /// The running total at the end of each day of the occurrence.
    std::vector<int> Scores;

    bool operator==(const TournamentBotDataItem&) const = default;
};
QUORVEL_RECORD(TournamentBotDataItem, Name, Rank, AvatarId, Scores)

struct TournamentBotDataTable {
    std::vector<TournamentBotDataItem> TournamentBotData;

    bool operator==(const TournamentBotDataTable&) const = default;
};
QUORVEL_RECORD(TournamentBotDataTable, TournamentBotData)

/// The player's saved tournament, in "tournament_data_local.save" and under the cloud key "TournamentData".
struct TournamentData {
    int TournamentScore = 0;
    int Rank = 1;
    bool NeedClaimTournamentPrize = false;
    bool HasJoinedTournament = false;
    /// The start of the occurrence, in the short "yyyy/MM/dd-HH:mm:ss" form; empty for none.
    std::string TournamentStartDate;
    /// The player's own id first.
    std::vector<std::string> UserIDs;
    TournamentBotDataTable TournamentBotDataIns;
    int OpenMainScreenCount = 0;
    int ScoreMilestoneIndex = 0;
    bool HasSentEndEvent = false;

    bool operator==(const TournamentData&) const = default;
};
QUORVEL_RECORD(TournamentData, TournamentScore, Rank, NeedClaimTournamentPrize, HasJoinedTournament,
               TournamentStartDate, UserIDs, TournamentBotDataIns, OpenMainScreenCount, ScoreMilestoneIndex,
               HasSentEndEvent)

/// The rows of a server function's answer; its ranks count from 0 and are raised by 1. Empty when it does not read.
std::vector<UserTournamentData> ReadTournamentRows(const std::string& text);

} // namespace quorvel
