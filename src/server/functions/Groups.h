#pragma once

namespace quorvel::server {

struct Context;

/// "addMembers", "changeMemberRole" and "deleteGroup": the teams' changes to their backend groups that the groups'
/// own operations leave to the server, each for the caller alone.
void AddGroupFunctions(Context& context);

} // namespace quorvel::server
