/*
 * Sorts team kinds along two independent lines, how a team is joined and whether it was
 * pre-created, so that a pre-created kind counts beside its plain counterpart.
 */
#include "teams/find/TeamUtils.h"

namespace quorvel::TeamUtils {

std::string_view ToName(GroupType type)
{
    switch (type) {
    case GroupType::Public:
    case GroupType::PublicPreCreate: return "ANYONE";
    case GroupType::Private:
    case GroupType::PrivatePreCreate: return "BY REQUEST";
    default: return "NONE";
    }
}

bool IsPublicGroup(GroupType type)
{
    return type == GroupType::Public || type == GroupType::PublicPreCreate;
}

bool IsPreCreateGroup(GroupType type)
{
    return type == GroupType::PublicPreCreate || type == GroupType::PrivatePreCreate;
}

} // namespace quorvel::TeamUtils
