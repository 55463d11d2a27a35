/*
 * Fills and orders the rows that the leaderboard shows. A server reply supplies the rows of the
 * player's group, bots fill the list up to 80, and the sort writes the player's place into both
 * Player and the saved record. When points change locally, RecalculateLeaderboardRank redoes the
 * order from the rows already held, without a request. The methods that rebuild or reorder the
 * list mark the record as changed first and tell the listeners after that, so a listener reads the
 * new rank.
 */
#include "backend/cloud/GameWrapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Resources.h"
#include "events/tournament/TournamentConfig.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/TournamentRanking.h"
#include "game/hubs/GameEvents.h"
#include "theme/Order.h"
#include "ui/ports/DecorationUiPort.h"
#include "utils/logging/LogStrings.h"

// The leaderboard's rows: the server's, the bots', their order; and the items that float from found words.

namespace quorvel {
namespace {

// A missing resource and a text that does not parse both give nullopt, so a caller cannot tell
// them apart and must have a fallback for either.
template <class Record>
std::optional<Record> ReadBuiltIn(const char* name)
{
    const std::optional<std::string> text = Resources::LoadText(std::string("JsonConfig/") + name);
    if (!text)
        return std::nullopt;
    Result<Record> record = FromJson<Record>(*text);
    if (!record)
        return std::nullopt;
    return *std::move(record);
}

} // namespace

// Leaderboard

void TournamentManager::RequestTournamentData(std::function<void(bool isSuccess)> callback)
{
    // The callback runs on failure too, with false, and the rows, the rank and the record then
    // stay as they were.
    GameWrapper::RequestTournament(TournamentConfig::TournamentLdb, [this, callback](const std::string& reply) {
        const std::vector<UserTournamentData> rows = ReadTournamentRows(reply);
        const bool isSuccess = !rows.empty() && TournamentDataIns;
        if (isSuccess) {
            std::vector<std::string> missing;
            std::vector<UserTournamentData> list = TournamentRanking::GroupRows(
                rows, TournamentDataIns->UserIDs, TournamentDataIns->TournamentScore, Player, missing);
            for (const std::string& id : missing)
                Log::Error(LogStrings::Tournament("Exception: no row for " + id));
            // Bots take the places that the group leaves: 12 rows give 68 bots, while 83 rows give
            // -3, which the max turns into none.
            const int free = TournamentConfig::MaxUserNumber - int(list.size());
            for (UserTournamentData& bot : CreateLeaderboardBotData(std::max(free, 0)))
                list.push_back(std::move(bot));
            ListUserTournament = std::move(list);
            SortLeaderboard();
            SetupDataChanged(true);
            GameE().OnTournamentDataChanged();
        }
        if (callback)
            callback(isSuccess);
    });
}

// Needs TournamentDataIns to be set. It changes the record without marking it, so the caller must
// call SetupDataChanged for the bots to be saved.
void TournamentManager::CreateBotData()
{
    TournamentBotConfigIns = LoadTournamentBotConfigLocal();
    const std::optional<TournamentPlayerName> local = LoadTournamentBotNameLocal();
    const std::vector<std::string> names = TournamentRanking::CreateBotNames(
        TournamentPlayerNameIns ? TournamentPlayerNameIns->Name : std::vector<std::string>{},
        local ? local->Name : std::vector<std::string>{}, Random());
    TournamentDataIns->TournamentBotDataIns =
        TournamentRanking::CreateBotData(TournamentBotConfigIns.value_or(TournamentBotConfig{}), names,
                                         Port<DecorationUiPort>().GetAvatarCount(), Random());
}

std::optional<TournamentBotConfig> TournamentManager::LoadTournamentBotConfigLocal()
{
    return ReadBuiltIn<TournamentBotConfig>(TournamentConfig::TournamentBotConfigLocal);
}

std::optional<TournamentPlayerName> TournamentManager::LoadTournamentBotNameLocal()
{
    return ReadBuiltIn<TournamentPlayerName>(TournamentConfig::TournamentBotNameLocal);
}

std::vector<UserTournamentData> TournamentManager::CreateLeaderboardBotData(int numBots) const
{
    if (!PlayingEvent || !TournamentDataIns)
        return {};
    // The time since the start picks which of a bot's stored scores counts, so the bots' rows
    // change as the occurrence goes on.
    const std::optional<int> day = TournamentRanking::BotScoreIndex(PlayingEvent->StartDate, Now());
    if (!day) {
        Log::Error(LogStrings::Tournament("Exception: the bots have no score before the start"));
        return {};
    }
    return TournamentRanking::CreateLeaderboardBotData(TournamentDataIns->TournamentBotDataIns, numBots, *day);
}

void TournamentManager::SetupDataFirstTime()
{
    if (TournamentDataIns->UserIDs.empty())
        return;
    // The first id of the group is the player's own; sorting and recalculating look the player up
    // by it too. One player row and 79 bots make the 80.
    Player.Id = TournamentDataIns->UserIDs.front();
    std::vector<UserTournamentData> rows{Player};
    for (UserTournamentData& bot : CreateLeaderboardBotData(TournamentConfig::MaxUserNumber - 1))
        rows.push_back(std::move(bot));
    ListUserTournament = std::move(rows);
    SortLeaderboard();
    SetupDataChanged(true);
    GameE().OnTournamentDataChanged();
}

// The rank is kept twice: Player.Rank belongs to the row, while PlayerRank() and the prize read
// the record's. Without a rank from the sort both keep their old value. Marking the record as
// changed is left to the caller.
void TournamentManager::SortLeaderboard()
{
    if (!TournamentDataIns || TournamentDataIns->UserIDs.empty())
        return;
    const std::string& playerId = TournamentDataIns->UserIDs.front();
    if (const std::optional<int> rank = TournamentRanking::SortLeaderboard(ListUserTournament, playerId)) {
        Player.Rank = *rank;
        TournamentDataIns->Rank = *rank;
    }
}

void TournamentManager::RecalculateLeaderboardRank()
{
    if (ListUserTournament.empty() || !TournamentDataIns || TournamentDataIns->UserIDs.empty())
        return;
    const auto found =
        std::ranges::find(ListUserTournament, TournamentDataIns->UserIDs.front(), &UserTournamentData::Id);
    if (found == ListUserTournament.end()) {
        Log::Error(LogStrings::Tournament("Exception: the player has no row"));
        return;
    }
    found->Brilliance = TournamentDataIns->TournamentScore;
    // The copy is taken before sorting, because the sort moves rows and this iterator could then
    // point at somebody else's. SortLeaderboard afterwards puts the new rank into the copy.
    Player = *found;
    SortLeaderboard();
    SetupDataChanged(true);
    GameE().OnTournamentDataChanged();
}

void TournamentManager::TrackingProgressTournament()
{
    TournamentData& data = *TournamentDataIns;
    if (data.TournamentScore < TournamentRanking::GetScoreMilestone(data.ScoreMilestoneIndex))
        return;
    // One call passes one milestone at most. If the next two stood at 100 and 200, a jump from 90
    // to 250 would report one now and leave the other to the next call. The index is saved, so a
    // restart does not report the same milestone again.
    ++data.ScoreMilestoneIndex;
    SetupDataChanged(true);
    GameE().TrackingProgressTournament(data.TournamentScore, GetTournamentTrackingId());
}

// Tokens

void TournamentManager::CreateTokenPool(SceneObject& parent)
{
    tokens.Create(parent, "TournamentTokens");
}

void TournamentManager::CollectToken(Vec2 position, float scale, int amount, float delayTime)
{
    tokens.CollectToken(position, scale, amount, delayTime);
}

} // namespace quorvel
