/*
 * Keeps one set of entries under two indexes: the hashed one finds a player's entry, the ranked
 * one gives its place and reads pages in order. Changes go through Put, which leaves both indexes
 * in step. Nothing here locks, so callers that share a board must guard it.
 */
#include "server/boards/Board.h"

namespace quorvel::server::boards {

void Board::Put(const std::string& player, std::int64_t value, std::int64_t at)
{
    auto& byPlayer = entries.get<ByPlayer>();
    const auto found = byPlayer.find(player);
    if (found == byPlayer.end()) {
        entries.insert(Entry{player, value, at});
        return;
    }
    if (found->value == value)
        return;
    // modify moves the entry to its new place in the rank order; the player id must stay as it is
    // here.
    byPlayer.modify(found, [&](Entry& entry) {
        entry.value = value;
        entry.at = at;
    });
}

std::optional<std::size_t> Board::RankOf(const std::string& player) const
{
    const auto& byPlayer = entries.get<ByPlayer>();
    const auto found = byPlayer.find(player);
    if (found == byPlayer.end())
        return std::nullopt;
    return entries.get<ByRank>().rank(entries.project<ByRank>(found));
}

std::vector<Entry> Board::Page(std::size_t from, std::size_t count) const
{
    std::vector<Entry> page;
    const auto& byRank = entries.get<ByRank>();
    if (from >= byRank.size())
        return page;
    // With 20 entries, from 15 and count 15, room is made for 5.
    page.reserve(std::min(count, byRank.size() - from));
    for (auto at = byRank.nth(from); at != byRank.end() && page.size() < count; ++at)
        page.push_back(*at);
    return page;
}

std::optional<Entry> Board::Find(const std::string& player) const
{
    const auto& byPlayer = entries.get<ByPlayer>();
    const auto found = byPlayer.find(player);
    return found == byPlayer.end() ? std::nullopt : std::optional(*found);
}

} // namespace quorvel::server::boards
