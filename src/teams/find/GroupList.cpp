/*
 * Decides which teams a list shows and what a team offers the player. GetFilteredGroupList narrows
 * the teams in three passes, FilterGroup puts its result ahead of the remaining teams up to a
 * limit, and OfferFor picks the single offer for a row. The functions keep no state: they work
 * from their arguments and the feature constants, and the filter also logs a warning for a
 * property it could not read.
 */
#include "teams/find/GroupList.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "teams/find/TeamUtils.h"
#include "teams/records/TeamFeatureConfig.h"
#include "utils/text/NumberText.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel::group_list {

namespace {

/// Whether the team's `property`, which a pass reads as `what`, could be read; the pass leaves out a team whose
/// property could not be, and says so.
bool Readable(const std::string& id, const GroupDatabaseData& group, std::string_view property, std::string_view what)
{
    if (!group.IsUnreadable(property))
        return true;
    Log::Warning(fmt::format("Group {} has {} error: its {} could not be read", id, what, property));
    return false;
}

} // namespace

std::vector<std::string> GetFilteredGroupList(const Groups& groups, int userBrilliance)
{
    std::vector<std::string> ids;
    // A team whose members could not be read drops out here, before its count is used, and the
    // later passes do not log about it again.
    for (const auto& [id, group] : groups)
        if (Readable(id, group, "memberIds_v2", "memberIds") &&
            group.GetMemberCount() < TeamFeatureConfig::MaxGroupSize)
            ids.push_back(id);
    // The ids come from the same groups, so the lookup with at finds each of them.
    std::erase_if(ids, [&](const std::string& id) {
        const GroupDatabaseData& group = groups.at(id);
        return !Readable(id, group, "requiredBrilliance", "requiredBrilliance") ||
               group.requiredBrilliance > userBrilliance;
    });
    std::erase_if(ids, [&](const std::string& id) {
        const GroupDatabaseData& group = groups.at(id);
        return !Readable(id, group, "groupType", "groupType") || !TeamUtils::IsPublicGroup(group.groupType);
    });
    return ids;
}

std::vector<GroupDatabaseData> FilterGroup(const Groups& groups, int userBrilliance, int limit)
{
    std::vector<GroupDatabaseData> shown;
    const std::vector<std::string> recommended = GetFilteredGroupList(groups, userBrilliance);
    for (const std::string& id : recommended) {
        // Tested before adding, so a limit of 0 gives an empty list.
        if (int(shown.size()) >= limit)
            return shown;
        shown.push_back(groups.at(id));
    }
    // The teams that the filter refused fill the places left. With a limit of 10 and 4 recommended
    // teams, up to 6 of them follow.
    for (const auto& [id, group] : groups) {
        if (int(shown.size()) >= limit)
            return shown;
        if (std::ranges::find(recommended, id) == recommended.end())
            shown.push_back(group);
    }
    return shown;
}

Offer OfferFor(const GroupDatabaseData& group, const Player& player)
{
    // Comes before the test for a public team, so an open team also shows its requirement to a
    // player below it. Having exactly the required amount is enough.
    if (player.brilliance < group.requiredBrilliance)
        return Offer::TooLittleBrilliance;
    if (TeamUtils::IsPublicGroup(group.groupType))
        return Offer::Join;
    const bool listedByTeam = group.HasRequestMember(player.userId);
    // A null list counts as not listing the team.
    const bool listedByPlayer = player.requestGroupIds && std::ranges::find(*player.requestGroupIds, group.groupId) !=
                                                              player.requestGroupIds->end();
    // One side alone is not enough: if the team still lists the player but the player's own list
    // has dropped the team, the offer is Request.
    return listedByTeam && listedByPlayer ? Offer::Cancel : Offer::Request;
}

bool IsFull(const GroupDatabaseData& group)
{
    return group.GetMemberCount() >= TeamFeatureConfig::MaxGroupSize;
}

std::string MemberInfo(const GroupDatabaseData& group)
{
    return fmt::format("{} / {}", group.GetMemberCount(), TeamFeatureConfig::MaxGroupSize);
}

std::string OnlineInfo(const GroupDatabaseData& group)
{
    const int members = group.GetMemberCount();
    // The two counts are obtained separately, so the online one is capped: 7 online against 5
    // members shows "5 / 5".
    return fmt::format("{} / {}", std::min(group.GetOnlineMemberCount(), members), members);
}

std::vector<GroupDatabaseData> SearchResults(const Groups& results, std::string_view myGroupId)
{
    std::vector<GroupDatabaseData> shown;
    // Both the key and the record's own id are compared, and a match in either leaves the team
    // out. A player without a team sees every result.
    for (const auto& [id, group] : results)
        if (myGroupId.empty() || (id != myGroupId && group.groupId != myGroupId))
            shown.push_back(group);
    return shown;
}

bool IsValidSearch(std::string_view text)
{
    // Counts decoded characters, not bytes: two letters of two bytes each are still too short.
    return DecodeUtf8(CustomUtils::StringUtils::Trimmed(text)).size() > 2;
}

} // namespace quorvel::group_list
