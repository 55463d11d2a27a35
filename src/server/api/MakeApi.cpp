#include "server/accounts/Accounts.h"
#include "server/api/Api.h"
#include "server/players/PlayerData.h"

namespace quorvel::server {

Api MakeApi(Context&)
{
    Api api;
    ServeAccounts(api);
    ServePlayerData(api);
    return api;
}

} // namespace quorvel::server
