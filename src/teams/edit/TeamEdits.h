#pragma once

#include "teams/records/TeamRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::team_edits {

/// What the edit popup's confirm changes of the team, in the order the chat names them: "team's name",
/// "team's description", "team's requirement", "team's badge", "team's group type".
std::vector<std::string> CheckPropertiesEdited(const GroupInfo& info, const GroupDatabaseData& group);

/// The chat's line about an edit: "<name> has changed team's name, team's badge", the name escaped. Empty when nothing
/// changed.
std::string EditInfoMessage(std::string_view nickname, const std::vector<std::string>& properties);

} // namespace quorvel::team_edits
