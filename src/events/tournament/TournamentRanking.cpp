/*
 * Holds the tournament's calculations as functions that keep no state; chance comes from the
 * RandomGenerator passed in. CreateBotNames prepares the names that CreateBotData hands out while
 * it draws each bot's totals for the whole occurrence in advance. For a board, BotScoreIndex picks
 * the day, CreateLeaderboardBotData and GroupRows supply the rows of bots and real players, and
 * SortLeaderboard orders rows and numbers them. Prizes and bot activity both find their band
 * through BandIndex.
 */
#include "events/tournament/TournamentRanking.h"

#include "events/tournament/TournamentConfig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace quorvel::TournamentRanking {

// The bounds must ascend, as the first match wins. With {1, 3, 10}, rank 2 gives band 1, and rank
// 50 falls into the last band, 2.
int BandIndex(const std::vector<int>& bounds, int rank)
{
    if (bounds.empty())
        return -1;
    const auto found = std::ranges::find_if(bounds, [rank](int bound) { return bound >= rank; });
    return found == bounds.end() ? int(bounds.size()) - 1 : int(found - bounds.begin());
}

int CalculateReward(const TournamentEventType& type, int rank)
{
    const int band = BandIndex(type.Rank, rank);
    // The reward list may be shorter than the bounds; a band beyond its end pays 0 instead of
    // reading past it.
    if (band < 0 || band >= int(type.RankReward.size()))
        return 0;
    return type.RankReward[band];
}

float CalculationBotActiveRatio(const TournamentBotConfig& config, int rank)
{
    const int band = BandIndex(config.Rank, rank);
    if (band < 0 || band >= int(config.ActiveRatio.size()))
        return 0;
    return config.ActiveRatio[band];
}

std::vector<std::string> CreateBotNames(std::vector<std::string> backend, std::vector<std::string> local,
                                        RandomGenerator& random)
{
    if (backend.empty() || local.empty())
        return {};
    random.Shuffle(backend);
    random.Shuffle(local);
    const auto take = [](const std::vector<std::string>& list) {
        return std::min<std::size_t>(list.size(), TournamentConfig::BotNamesPerList);
    };
    std::vector<std::string> names(backend.begin(), backend.begin() + std::ptrdiff_t(take(backend)));
    names.insert(names.end(), local.begin(), local.begin() + std::ptrdiff_t(take(local)));
    // Copies from the front while the list grows: 40 and 10 names make 50, and the first 30 are
    // then repeated. Both lists being non-empty guarantees a name to start from.
    for (std::size_t index = 0; names.size() < std::size_t(TournamentConfig::MaxBotNumber); ++index)
        names.push_back(names[index]);
    // Without this second shuffle the backend names would take the table's first places, because
    // CreateBotData hands names out by place.
    random.Shuffle(names);
    return names;
}

TournamentBotDataTable CreateBotData(const TournamentBotConfig& config, const std::vector<std::string>& names,
                                     int avatarCount, RandomGenerator& random)
{
    TournamentBotDataTable table;
    for (int place = 0; place < TournamentConfig::MaxBotNumber; ++place) {
        TournamentBotDataItem bot;
        bot.Rank = place + 1;
        bot.Name = place < int(names.size()) ? names[place] : std::string();
        bot.AvatarId = random.Range(0, std::max(avatarCount, 1));
        int total = 0;
        for (int day = 0; day < TournamentConfig::MaxTournamentDuration; ++day) {
            const float chance = CalculationBotActiveRatio(config, bot.Rank);
            // An active day adds between 56 (8 × 6.9 = 55.2, rounded up) and 83 (82.8). An idle
            // day repeats the total, so gains of 60, none and 70 are stored as 60, 60, 130.
            if (random.Range(0.0f, 1.0f) <= chance)
                total += static_cast<int>(std::ceil(random.Range(8.0f, 12.0f) * 6.9f));
            bot.Scores.push_back(total);
        }
        table.TournamentBotData.push_back(std::move(bot));
    }
    return table;
}

std::optional<int> BotScoreIndex(DateTime start, DateTime now)
{
    const double days = (now - start).TotalDays();
    // Truncated toward zero: the first day before the start still counts as day 0.
    const int whole = static_cast<int>(days);
    // Half a day before the start is cut to 0 and passes, 1.2 days before becomes -1 and gives
    // none, and 9.3 days after is held at the last day, 6.
    if (whole < 0)
        return std::nullopt;
    return std::min(whole, TournamentConfig::MaxTournamentDuration - 1);
}

std::vector<UserTournamentData> CreateLeaderboardBotData(const TournamentBotDataTable& table, int numBots,
                                                         int scoreIndex)
{
    std::vector<UserTournamentData> rows;
    for (int index = 0; index < numBots && index < int(table.TournamentBotData.size()); ++index) {
        const TournamentBotDataItem& bot = table.TournamentBotData[index];
        UserTournamentData row;
        row.Id = "Bot" + std::to_string(index);
        row.Name = bot.Name;
        row.AvatarId = bot.AvatarId;
        // A bot with fewer stored days than asked for shows its last total; one without any keeps
        // 0 points.
        if (!bot.Scores.empty())
            row.Brilliance = bot.Scores[std::min<std::size_t>(std::size_t(scoreIndex), bot.Scores.size() - 1)];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<UserTournamentData> GroupRows(const std::vector<UserTournamentData>& reply,
                                          const std::vector<std::string>& ids, int score, UserTournamentData& player,
                                          std::vector<std::string>& missing)
{
    std::vector<UserTournamentData> rows;
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const auto found = std::ranges::find(reply, ids[index], &UserTournamentData::Id);
        if (found == reply.end()) {
            missing.push_back(ids[index]);
            // Index 0 is the player, whose place on the board is kept even when the server sent no
            // row.
            if (index == 0)
                rows.insert(rows.begin(), player);
            continue;
        }
        if (index == 0) {
            player = *found;
            // Points the server has not received yet still show: 90 in the reply and a `score` of
            // 120 give 120.
            player.Brilliance = std::max(player.Brilliance, score);
            rows.insert(rows.begin(), player);
        } else {
            rows.push_back(*found);
        }
    }
    return rows;
}

std::optional<int> SortLeaderboard(std::vector<UserTournamentData>& rows, const std::string& playerId)
{
    const auto isPlayer = [&](const UserTournamentData& row) { return row.Id == playerId; };
    // The sorts run from the weakest key to the strongest, and being stable each keeps the earlier
    // order among equals. Ids compare as text, so "Bot10" comes before "Bot2".
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return a.Id < b.Id; });
    std::ranges::stable_sort(rows, [&](const auto& a, const auto& b) { return isPlayer(a) && !isPlayer(b); });
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) { return a.Brilliance > b.Brilliance; });
    const auto player = std::ranges::find_if(rows, isPlayer);
    // Moves the player behind the other rows without changing their order. This must come before
    // the numbering below, or the ranks would not match the places.
    if (player != rows.end() && player->Brilliance == 0)
        std::rotate(player, player + 1, rows.end());
    std::optional<int> playerRank;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        rows[index].Rank = int(index) + 1;
        if (!playerRank && isPlayer(rows[index]))
            playerRank = rows[index].Rank;
    }
    return playerRank;
}

int GetScoreMilestone(int milestoneIndex)
{
    static constexpr std::array<std::int64_t, 5> bases{100, 200, 300, 500, 800};
    const int index = std::max(milestoneIndex, 0);
    // Index 7 takes base 300 (7 % 5 = 2) and one power of ten (7 / 5 = 1), giving 3000. The 64-bit
    // value lets the product pass the int range before it is compared: index 36 still gives
    // 2,000,000,000, and from 37 on the int maximum is returned.
    std::int64_t value = bases[std::size_t(index % 5)];
    for (int power = 0; power < index / 5; ++power) {
        value *= 10;
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

} // namespace quorvel::TournamentRanking
