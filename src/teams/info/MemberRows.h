#pragma once

#include "teams/records/TeamRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How one member of a team shows in its members list, and the cards of the team's details.

namespace quorvel::member_rows {

/// A nickname of more than 12 characters as its first 8 and "...".
std::string ShortNickname(std::string_view nickname);
/// "N/A" for a member with no brilliance yet or no place.
std::string RankText(const LeaderboardUserData& entry);
/// The trophy of places 1 to 3 (0 gold, 1 silver, 2 bronze); none elsewhere.
std::optional<int> TrophyIndex(int rank);
/// The title picture of a place, out of `count`: the last for a place at or past the end.
int TitleIndex(int rank, int count);

/// The kick confirmation's message, the nickname escaped.
std::string KickMessage(std::string_view nickname);

struct InfoCard {
    std::string title;
    std::string info;
};
/// Team brilliance, total helps, required brilliance and join type. The inline sprites are 0 brilliance and 1 help.
std::vector<InfoCard> InfoCards(const GroupDatabaseData& group, int teamBrilliance, int teamHelps);

} // namespace quorvel::member_rows
