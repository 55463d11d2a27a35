/*
 * Compares a filled-in form with the stored team and words the differences for the chat. The
 * strings are display text that EditInfoMessage joins as they are, so the order of the tests is
 * also the order in the sentence.
 */
#include "teams/edit/TeamEdits.h"

#include "teams/records/TeamFeatureConfig.h"

namespace quorvel::team_edits {

std::vector<std::string> CheckPropertiesEdited(const GroupInfo& info, const GroupDatabaseData& group)
{
    std::vector<std::string> edited;
    if (info.GroupName != group.groupName)
        edited.emplace_back("team's name");
    if (info.GroupDescription != group.groupDescription)
        edited.emplace_back("team's description");
    if (info.BrillianceRequired != group.requiredBrilliance)
        edited.emplace_back("team's requirement");
    if (info.TeamBadge != group.teamBadge)
        edited.emplace_back("team's badge");
    // The form carries the join type as an int, hence the cast.
    if (info.TypeJoin != static_cast<int>(group.groupType))
        edited.emplace_back("team's group type");
    return edited;
}

std::string EditInfoMessage(std::string_view nickname, const std::vector<std::string>& properties)
{
    if (properties.empty())
        return {};
    std::string text = FormatTeamInfo(TeamFeatureConfig::EditTeamMessage, nickname);
    // Two properties a and b add " a, b" to the text.
    for (std::size_t i = 0; i < properties.size(); ++i)
        text += (i == 0 ? " " : ", ") + properties[i];
    return text;
}

} // namespace quorvel::team_edits
