#pragma once

#include "teams/records/TeamRecords.h"

#include <string>
#include <string_view>
#include <vector>

// Which teams the join panel offers, and what a team's row or details offer the player.

namespace quorvel::group_list {

/// The teams that the listeners delivered, by id, in the order they arrived.
using Groups = OrderedMap<std::string, GroupDatabaseData>;

/// The ids of the teams the player can join at once: not full, asking no more brilliance than the player's team user
/// has, and open to anyone. In the order of `groups`.
std::vector<std::string> GetFilteredGroupList(const Groups& groups, int userBrilliance);

/// The rows of the join panel: the recommended teams first, then the others in arrival order, at most `limit`.
std::vector<GroupDatabaseData> FilterGroup(const Groups& groups, int userBrilliance, int limit);

/// What a team offers a player who is not in it.
enum class Offer {
    /// The player has less brilliance than the team asks: its requirement shows in place of the buttons.
    TooLittleBrilliance,
    Join,
    Request,
    /// A request is pending: the team lists the player and the player lists the team.
    Cancel,
};

struct Player {
    std::string_view userId;
    /// The profile's brilliance.
    int brilliance = 0;
    const std::vector<std::string>* requestGroupIds = nullptr;
};

Offer OfferFor(const GroupDatabaseData& group, const Player& player);

/// A full team refuses both joining and requests.
bool IsFull(const GroupDatabaseData& group);

/// "{0} / {1}" of the members and the team's size; the online ones are never more than the members.
std::string MemberInfo(const GroupDatabaseData& group);
std::string OnlineInfo(const GroupDatabaseData& group);

/// The search's answer as the list shows it: every team but the player's own, in the answer's order.
std::vector<GroupDatabaseData> SearchResults(const Groups& results, std::string_view myGroupId);
/// A search needs more than two characters, blanks at the ends not counted.
bool IsValidSearch(std::string_view text);

} // namespace quorvel::group_list
