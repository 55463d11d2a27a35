#pragma once

namespace quorvel::server {

class Api;

/// Device logins, sessions, and the accounts of the server's own sign-in.
void ServeAccounts(Api& api);

} // namespace quorvel::server
