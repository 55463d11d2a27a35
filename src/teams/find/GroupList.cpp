#include "teams/find/GroupList.h"

#include "engine/text/Utf8.h"
#include "teams/find/TeamUtils.h"
#include "teams/records/TeamFeatureConfig.h"
#include "utils/text/NumberText.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel::group_list {

namespace {

bool IsRecommended(const GroupDatabaseData& group, int userBrilliance)
{
    return group.GetMemberCount() < TeamFeatureConfig::MaxGroupSize && group.requiredBrilliance <= userBrilliance &&
           TeamUtils::IsPublicGroup(group.groupType);
}

} // namespace

std::vector<std::string> GetFilteredGroupList(const Groups& groups, int userBrilliance)
{
    std::vector<std::string> ids;
    for (const auto& [id, group] : groups)
        if (IsRecommended(group, userBrilliance))
            ids.push_back(group.groupId);
    return ids;
}

std::vector<GroupDatabaseData> FilterGroup(const Groups& groups, int userBrilliance, int limit)
{
    // The recommended ones keep the map's order, so two passes over it give them first and the rest after.
    std::vector<GroupDatabaseData> shown;
    for (const bool recommended : {true, false})
        for (const auto& [id, group] : groups) {
            if (int(shown.size()) >= limit)
                return shown;
            if (IsRecommended(group, userBrilliance) == recommended)
                shown.push_back(group);
        }
    return shown;
}

Offer OfferFor(const GroupDatabaseData& group, const Player& player)
{
    if (player.brilliance < group.requiredBrilliance)
        return Offer::TooLittleBrilliance;
    if (TeamUtils::IsPublicGroup(group.groupType))
        return Offer::Join;
    const bool listedByTeam = group.HasRequestMember(player.userId);
    const bool listedByPlayer = player.requestGroupIds && std::ranges::find(*player.requestGroupIds, group.groupId) !=
                                                              player.requestGroupIds->end();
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
    return fmt::format("{} / {}", std::min(group.GetOnlineMemberCount(), members), members);
}

std::vector<GroupDatabaseData> SearchResults(const Groups& results, std::string_view myGroupId)
{
    std::vector<GroupDatabaseData> shown;
    for (const auto& [id, group] : results)
        if (myGroupId.empty() || (id != myGroupId && group.groupId != myGroupId))
            shown.push_back(group);
    return shown;
}

bool IsValidSearch(std::string_view text)
{
    return DecodeUtf8(CustomUtils::StringUtils::Trimmed(text)).size() > 2;
}

} // namespace quorvel::group_list
