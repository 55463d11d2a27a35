#pragma once

#include "teams/records/TeamRecords.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// The rules of the two forms that describe a team: the create form of the find-team screen and the edit popup.

namespace quorvel::team_form {

inline constexpr int MAX_LENGTH_NAME = 15;
inline constexpr int MIN_LENGTH_NAME = 3;
inline constexpr std::array requiredBrillianceList{0, 5000, 25000, 50000};
inline constexpr std::array groupTypes{GroupType::Private, GroupType::Public};
inline constexpr std::array preCreateGroupTypes{GroupType::PrivatePreCreate, GroupType::PublicPreCreate};

/// Whether a text holds an offensive word.
using OffensiveCheck = std::function<bool(std::string_view)>;

/// Without the white space at its ends.
std::string Trim(std::string_view text);
/// A trimmed name of 3 to 15 characters with no offensive word.
bool IsValidName(std::string_view trimmed, const OffensiveCheck& isOffensive);
/// Any length, empty too, with no offensive word.
bool IsValidDescription(std::string_view trimmed, const OffensiveCheck& isOffensive);

/// The arrows of the join type: a team made in advance keeps to the two kinds made in advance, any other to the
/// two plain ones. Either way the step goes round.
GroupType NextGroupType(GroupType current, int change);
/// The arrows of the required brilliance, round the four values.
int NextBrillianceIndex(int index, int change);
/// Where a team's required brilliance stands among the four values; 0 for a value that is not one of them.
int BrillianceIndexOf(int requiredBrilliance);

} // namespace quorvel::team_form
