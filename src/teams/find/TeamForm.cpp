/*
 * Holds the checks and the stepping behind the team form as functions without state: the caller
 * keeps the current choice and passes it in. The checks do not trim, so the text has to go through
 * Trim first.
 */
#include "teams/find/TeamForm.h"

#include "engine/text/Utf8.h"
#include "teams/find/TeamUtils.h"
#include "utils/text/NumberText.h"

#include <algorithm>

namespace quorvel::team_form {

std::string Trim(std::string_view text)
{
    return std::string(CustomUtils::StringUtils::Trimmed(text));
}

bool IsValidName(std::string_view trimmed, const OffensiveCheck& isOffensive)
{
    // The length is counted in characters, not bytes, and the word check runs only once the length
    // has passed.
    const auto length = DecodeUtf8(trimmed).size();
    return length >= MIN_LENGTH_NAME && length <= MAX_LENGTH_NAME && !isOffensive(trimmed);
}

bool IsValidDescription(std::string_view trimmed, const OffensiveCheck& isOffensive)
{
    return !isOffensive(trimmed);
}

GroupType NextGroupType(GroupType current, int change)
{
    const auto& cycle = TeamUtils::IsPreCreateGroup(current) ? preCreateGroupTypes : groupTypes;
    const auto at = std::ranges::find(cycle, current);
    // A kind outside the cycle (none, say) stands where the cycle starts.
    const int position = at == cycle.end() ? 0 : int(at - cycle.begin());
    const int size = int(cycle.size());
    // A remainder can be negative in C++, so the size is added before the second one. With 2
    // kinds, position 0 and change -1 give -1, then 1.
    return cycle[((position + change) % size + size) % size];
}

int NextBrillianceIndex(int index, int change)
{
    const int size = int(requiredBrillianceList.size());
    // From index 0 a step of -1 leads to 3, and from 3 a step of 1 leads to 0.
    return ((index + change) % size + size) % size;
}

int BrillianceIndexOf(int requiredBrilliance)
{
    const auto at = std::ranges::find(requiredBrillianceList, requiredBrilliance);
    return at == requiredBrillianceList.end() ? 0 : int(at - requiredBrillianceList.begin());
}

} // namespace quorvel::team_form
