/*
 * Assembles the server's request surface: each area adds its handlers to one Api, and further
 * functions are then added through the context before the Api is returned.
 */
#include "server/accounts/Accounts.h"
#include "server/api/Api.h"
#include "server/boards/Leaderboards.h"
#include "server/functions/Events.h"
#include "server/functions/Groups.h"
#include "server/functions/Inbox.h"
#include "server/groups/Groups.h"
#include "server/players/PlayerData.h"
#include "server/purchases/Purchases.h"
#include "server/realtime/Realtime.h"
#include "server/services/Services.h"

namespace quorvel::server {

Api MakeApi(Context& context)
{
    Api api;
    ServeAccounts(api);
    ServePlayerData(api);
    ServeServices(api);
    ServePurchases(api);
    ServeGroups(api);
    realtime::ServeRealtime(api, context,
                            {.perSocket = context.listenersPerSocket, .perPlayer = context.listenersPerPlayer});
    // The leaderboard functions go into context.functions and keep the context.names held at this
    // moment, so both must be set before MakeApi runs.
    boards::AddLeaderboardFunctions(context);
    AddEventFunctions(context);
    AddInboxFunctions(context);
    AddGroupFunctions(context);
    return api;
}

} // namespace quorvel::server
