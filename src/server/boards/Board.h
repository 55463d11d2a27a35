#pragma once

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ranked_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::server::boards {

/// One player's value on a board, and when the player reached it.
struct Entry {
    std::string player;
    std::int64_t value = 0;
    std::int64_t at = 0;
};

/// The higher value first; of equal values the one reached earlier, then the lower player id.
struct Ahead {
    bool operator()(const Entry& a, const Entry& b) const
    {
        if (a.value != b.value)
            return a.value > b.value;
        if (a.at != b.at)
            return a.at < b.at;
        return a.player < b.player;
    }
};

/// One statistic of one period in rank order: a player's rank, and the rows from any rank, in O(log n).
class Board {
public:
    /// The last value wins; a value equal to the one held keeps the time it was first reached.
    void Put(const std::string& player, std::int64_t value, std::int64_t at);

    /// From 0; nothing when the player has no value here.
    std::optional<std::size_t> RankOf(const std::string& player) const;
    /// At most `count` rows from rank `from`, in rank order.
    std::vector<Entry> Page(std::size_t from, std::size_t count) const;
    std::optional<Entry> Find(const std::string& player) const;

    std::size_t Size() const { return entries.size(); }

private:
    struct ByRank {};
    struct ByPlayer {};
    using Entries = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::ranked_unique<boost::multi_index::tag<ByRank>,
                                                     boost::multi_index::identity<Entry>, Ahead>,
                   boost::multi_index::hashed_unique<boost::multi_index::tag<ByPlayer>,
                                                     boost::multi_index::member<Entry, std::string, &Entry::player>>>>;
    Entries entries;
};

} // namespace quorvel::server::boards
