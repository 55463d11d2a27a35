#include "server/accounts/Accounts.h"

#include "server/accounts/Sessions.h"
#include "server/api/Api.h"
#include "server/api/AttemptLimits.h"
#include "server/api/Checks.h"
#include "server/db/Accounts.h"
#include "server/secrets/Secrets.h"
#include "wire/Accounts.h"

namespace quorvel::server {
namespace {

using wire::Errors::BadRequest;

/// What a device id may look like: the client makes it random and long, so it is as strong as a token.
bool IsDeviceId(std::string_view id)
{
    if (id.size() < 16 || id.size() > wire::Limits::KeyBytes)
        return false;
    return id.find_first_not_of("0123456789abcdefABCDEF-") == std::string_view::npos;
}

/// A name of the sign-in: what a person types, and what others may one day read.
bool IsAccountName(std::string_view name)
{
    if (name.size() < 3 || name.size() > 32)
        return false;
    for (const unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.'))
            return false;
    }
    return true;
}

constexpr std::size_t ShortestPassword = 8;
constexpr std::size_t LongestPassword = 128;
/// The addresses kept as the owner's for one account; past them, a new address signs in as a stranger does.
constexpr std::int64_t MostKnownAddresses = 64;

/// Takes one attempt from each of the buckets: of the account or the player where the request names one, and of the
/// address only for what has no identity, so that players behind one address are not one player.
std::optional<wire::Fault> CheckAttempt(Call& call,
                                        std::initializer_list<std::pair<AttemptLimits*, std::string>> buckets)
{
    // A refusal ends the call, so a call that comes here again was allowed the first time.
    if (std::exchange(call.attemptTaken, true))
        return std::nullopt;
    for (const auto& [limits, key] : buckets)
        if (!limits->Allow(key))
            return Refuse(wire::Errors::TooManyAttempts, "Too many attempts; wait a minute and try again");
    return std::nullopt;
}

std::string AddressOf(const Call& call)
{
    return "address " + AddressKeyOf(call.address);
}

std::int64_t ExpiresAfter(std::chrono::seconds life)
{
    return RealNow() + std::chrono::duration_cast<std::chrono::milliseconds>(life).count();
}

/// A new session for `player`: only its hash is kept.
Outcome<wire::Login> StartSession(Call& call, db::Transaction& transaction, const db::PlayerRow& player,
                                  bool newlyCreated)
{
    const std::string token = secrets::RandomHex(32);
    const std::int64_t expires = ExpiresAfter(call.context.sessionLife);
    if (const Status saved = db::SaveSession(transaction, secrets::Hash(token), player.id, expires); !saved)
        return DatabaseFault();
    // A player made by this login has its time already.
    if (player.lastLogin != call.now) {
        if (const Status noted = db::NoteLogin(transaction, player.id, call.now); !noted)
            return DatabaseFault();
    }
    call.loggedIn =
        Session{.player = player.id, .tokenHash = secrets::Hash(token), .expires = expires, .checked = RealNow()};
    return wire::Login{.PlayerId = player.id,
                       .EntityId = player.entity,
                       .EntityType = "title_player_account",
                       .NewlyCreated = newlyCreated,
                       .SessionToken = token,
                       .SessionExpires = expires / 1000};
}

/// A device's player, as the login finds it before its write.
Result<std::optional<db::PlayerRow>> LookForDevice(Call&, const wire::LoginWithDevice& request,
                                                   db::Transaction& transaction)
{
    if (!IsDeviceId(request.DeviceId))
        return std::optional<db::PlayerRow>{};
    return db::FindPlayerOfDevice(transaction, secrets::Hash(request.DeviceId));
}

Outcome<wire::Login> LoginWithDevice(Call& call, const wire::LoginWithDevice& request,
                                     const std::optional<db::PlayerRow>& looked, db::Transaction& transaction)
{
    if (!IsDeviceId(request.DeviceId))
        return Refuse(BadRequest, "DeviceId is not a device id");
    // A device bound since it was looked for logs in as if it had come a moment before; one unbound since, as if a
    // moment after. Either way its session names a player that the device had, whose own logins are counted.
    if (looked) {
        if (auto refused = CheckAttempt(call, {{call.context.attempts.get(), "player " + looked->id}}))
            return *refused;
        return StartSession(call, transaction, *looked, false);
    }
    if (!request.CreateAccount) {
        if (auto refused = CheckAttempt(call, {{call.context.attempts.get(), AddressOf(call)}}))
            return *refused;
        return Refuse(wire::Errors::NotFound, "No player has logged in with this device");
    }
    // A new player has no identity yet but the address it comes from.
    if (auto refused = CheckAttempt(call, {{call.context.newAccounts.get(), AddressOf(call)}}))
        return *refused;
    const std::string device = secrets::Hash(request.DeviceId);
    const Result<std::optional<db::PlayerRow>> made =
        db::CreatePlayerOfDevice(transaction, call.context.database->GetKind(), device, call.now);
    if (!made)
        return DatabaseFault();
    if (*made)
        return StartSession(call, transaction, **made, true);
    // The same device logged in on another instance at the same moment, and its player is the device's; or, all but
    // never, the new id was taken, and another is tried.
    const Result<std::optional<db::PlayerRow>> known = db::FindPlayerOfDevice(transaction, device);
    if (!known)
        return DatabaseFault();
    if (*known)
        return StartSession(call, transaction, **known, false);
    const Result<db::PlayerRow> player = db::CreatePlayer(transaction, call.now);
    if (!player)
        return DatabaseFault();
    const Result<bool> claimed = db::ClaimDevice(transaction, device, player->id);
    if (!claimed || !*claimed)
        return DatabaseFault();
    return StartSession(call, transaction, *player, true);
}

Outcome<wire::Login> Resume(Call& call, const wire::Resume& request, db::Transaction& transaction)
{
    if (request.SessionToken.empty() || request.SessionToken.size() > wire::Limits::KeyBytes)
        return Refuse(BadRequest, "SessionToken is not a session token");
    const std::string hash = secrets::Hash(request.SessionToken);
    const Result<std::optional<db::SessionRow>> session = db::FindSession(transaction, hash, RealNow());
    if (!session)
        return DatabaseFault();
    if (!*session)
        return Refuse(wire::Errors::NotLoggedIn, "The session has ended; log in again");
    const Result<std::optional<db::PlayerRow>> row = db::FindPlayer(transaction, (*session)->player);
    if (!row || !*row)
        return DatabaseFault();
    call.loggedIn =
        Session{.player = (*session)->player, .tokenHash = hash, .expires = (*session)->expires, .checked = RealNow()};
    return wire::Login{.PlayerId = (*row)->id,
                       .EntityId = (*row)->entity,
                       .EntityType = "title_player_account",
                       .SessionToken = request.SessionToken,
                       .SessionExpires = (*session)->expires / 1000};
}

std::optional<wire::Fault> CheckCredentials(const wire::Credentials& account)
{
    if (!IsAccountName(account.Name))
        return Refuse(BadRequest, "A name has 3 to 32 letters, digits, dots, dashes or underscores");
    if (account.Password.size() > LongestPassword)
        return Refuse(BadRequest, "The password is too long");
    return std::nullopt;
}

/// A token that proves the password was known, to link the account or log in with it.
Outcome<wire::Identity> IssueIdentity(Call& call, std::string_view account)
{
    const std::string token = secrets::RandomHex(32);
    const Status saved = call.context.database->Write([&](db::Transaction& transaction) {
        return db::SaveIdentityToken(transaction, secrets::Hash(token), account,
                                     ExpiresAfter(call.context.identityLife));
    });
    if (!saved)
        return DatabaseFault();
    return wire::Identity{.IdentityToken = token};
}

/// "Try again in 3 seconds", "... in 15 minutes".
std::string TryAgainIn(std::chrono::milliseconds wait)
{
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    if (seconds < 120)
        return "Too many attempts; try again in " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
    const auto minutes = (seconds + 59) / 60;
    return "Too many attempts; try again in " + std::to_string(minutes) + " minutes";
}

Outcome<wire::Identity> SignIn(Call& call, const wire::SignIn& request)
{
    if (auto refused = CheckCredentials(request.Account))
        return *refused;
    // An address is kept by its hash only.
    const std::string address = AddressOf(call);
    const std::string addressHash = secrets::Hash(address);
    std::optional<db::AccountRow> account;
    bool knownAddress = false;
    const Status read = call.context.database->Read([&](db::Transaction& transaction) -> Status {
        Result<std::optional<db::AccountRow>> found = db::FindAccount(transaction, request.Account.Name);
        if (!found)
            return Error{found.Message()};
        account = std::move(*found);
        if (!account)
            return {};
        const Result<bool> known = db::IsKnownGuesser(transaction, account->name, addressHash);
        if (!known)
            return Error{known.Message()};
        knownAddress = *known;
        return {};
    });
    if (!read)
        return DatabaseFault();

    // Guesses are counted per account and guesser, never per account alone, so that no one else's guesses can lock
    // the owner out: the owner's own device, or an address that signed in to the account before, only ever waits for
    // its own mistakes.
    GuessLimits& guesses = *call.context.guesses;
    const std::string& name = request.Account.Name;
    const bool ownDevice = account && !call.player.empty() && account->player == call.player;
    const bool owner = ownDevice || knownAddress;
    const std::string whoHash = ownDevice ? secrets::Hash("player " + call.player) : addressHash;
    if (!owner) {
        if (auto refused = CheckAttempt(call, {{call.context.attempts.get(), address}}))
            return *refused;
    }
    const Result<std::chrono::milliseconds> wait = guesses.Take(name, whoHash, owner);
    if (!wait)
        return DatabaseFault();
    if (wait->count() > 0)
        return Refuse(wire::Errors::TooManyAttempts, TryAgainIn(*wait));

    // An unknown name costs what a wrong password costs, so that the time taken tells nothing of which names exist.
    static const std::string nobody = secrets::HashPassword("no account has this password").value_or("");
    const bool matches = secrets::VerifyPassword(account ? account->passwordHash : nobody, request.Account.Password);
    if (!account || !matches)
        return Refuse(wire::Errors::InvalidCredentials, "The name or the password is wrong");
    if (!guesses.Lifted() || !knownAddress) {
        const Status noted = call.context.database->Write([&](db::Transaction& transaction) -> Status {
            if (Status forgiven = guesses.Forgive(transaction, name, whoHash); !forgiven)
                return forgiven;
            if (Status forgiven = guesses.Forgive(transaction, name, addressHash); !forgiven)
                return forgiven;
            if (knownAddress)
                return {};
            return db::NoteKnownGuesser(transaction, account->name, addressHash, MostKnownAddresses);
        });
        if (!noted)
            return DatabaseFault();
    }
    return IssueIdentity(call, account->name);
}

Outcome<wire::Identity> CreateAccount(Call& call, const wire::CreateAccount& request)
{
    if (auto refused = CheckCredentials(request.Account))
        return *refused;
    if (request.Account.Password.size() < ShortestPassword)
        return Refuse(BadRequest, "A password has at least 8 characters");
    if (auto refused = CheckAttempt(call, {{call.context.attempts.get(), "account " + request.Account.Name},
                                           {call.context.newAccounts.get(), AddressOf(call)}}))
        return *refused;
    const std::optional<std::string> hash = secrets::HashPassword(request.Account.Password);
    if (!hash)
        return DatabaseFault();
    bool made = false;
    const Status written = call.context.database->Write([&](db::Transaction& transaction) -> Status {
        const Result<bool> created = db::CreateAccount(transaction, request.Account.Name, *hash, call.now);
        if (!created)
            return Error{created.Message()};
        made = *created;
        return {};
    });
    if (!written)
        return DatabaseFault();
    if (!made)
        return Refuse(wire::Errors::NameTaken, "That name is taken");
    return IssueIdentity(call, request.Account.Name);
}

/// The account that an identity token was issued for.
Outcome<db::AccountRow> AccountOf(db::Transaction& transaction, std::string_view token)
{
    if (token.empty() || token.size() > wire::Limits::KeyBytes)
        return Refuse(BadRequest, "IdentityToken is not an identity token");
    const Result<std::optional<std::string>> name =
        db::AccountOfIdentityToken(transaction, secrets::Hash(token), RealNow());
    if (!name)
        return DatabaseFault();
    if (!*name)
        return Refuse(wire::Errors::InvalidCredentials, "The sign-in has expired; sign in again");
    const Result<std::optional<db::AccountRow>> account = db::FindAccount(transaction, **name);
    if (!account || !*account)
        return DatabaseFault();
    return **account;
}

Outcome<wire::Nothing> LinkAccount(Call& call, const wire::LinkAccount& request, db::Transaction& transaction)
{
    const Outcome<db::AccountRow> account = AccountOf(transaction, request.IdentityToken);
    if (!account)
        return account.Fault();
    if (account->player == call.player)
        return wire::Nothing{};
    if (!account->player.empty() && !request.ForceLink)
        return Refuse(wire::Errors::LinkedAccountAlreadyClaimed, "The account is linked to another player");
    if (!db::SetAccountPlayer(transaction, account->name, call.player))
        return DatabaseFault();
    return wire::Nothing{};
}

Outcome<wire::Login> LoginWithAccount(Call& call, const wire::LoginWithAccount& request, db::Transaction& transaction)
{
    const Outcome<db::AccountRow> account = AccountOf(transaction, request.IdentityToken);
    if (!account)
        return account.Fault();
    if (account->player.empty())
        return Refuse(wire::Errors::NotFound, "No player is linked to this account");
    const Result<std::optional<db::PlayerRow>> player = db::FindPlayer(transaction, account->player);
    if (!player || !*player)
        return DatabaseFault();
    return StartSession(call, transaction, **player, false);
}

Outcome<wire::Nothing> LinkDevice(Call& call, const wire::LinkDevice& request, db::Transaction& transaction)
{
    if (!IsDeviceId(request.DeviceId))
        return Refuse(BadRequest, "DeviceId is not a device id");
    const std::string device = secrets::Hash(request.DeviceId);
    const Result<std::optional<std::string>> owner = db::PlayerOfDevice(transaction, device);
    if (!owner)
        return DatabaseFault();
    if (*owner == call.player)
        return wire::Nothing{};
    if (*owner && !request.ForceLink)
        return Refuse(wire::Errors::LinkedIdentifierAlreadyClaimed, "The device is linked to another player");
    if (!db::BindDevice(transaction, device, call.player))
        return DatabaseFault();
    return wire::Nothing{};
}

Outcome<wire::Nothing> UnlinkDevice(Call& call, const wire::UnlinkDevice& request, db::Transaction& transaction)
{
    if (!IsDeviceId(request.DeviceId))
        return Refuse(BadRequest, "DeviceId is not a device id");
    const std::string device = secrets::Hash(request.DeviceId);
    const Result<std::optional<std::string>> owner = db::PlayerOfDevice(transaction, device);
    if (!owner)
        return DatabaseFault();
    // Only the caller's own devices: another player's device is not the caller's to unlink, and saying that nothing
    // happened is better than saying it did.
    if (*owner != call.player)
        return Refuse(wire::Errors::NotFound, "This device is not linked to you");
    if (!db::UnbindDevice(transaction, device, call.player))
        return DatabaseFault();
    return wire::Nothing{};
}

Outcome<wire::Nothing> SignOut(Call& call, const wire::SignOut&, db::Transaction& transaction)
{
    if (call.sessionHash.empty())
        return wire::Nothing{};
    if (!EndSessions(call, transaction, call.player, call.sessionHash, call.sessionExpires))
        return DatabaseFault();
    call.loggedOut = true;
    return wire::Nothing{};
}

Outcome<wire::ServerTime> GetServerTime(Call& call, const wire::GetServerTime&, db::Transaction&)
{
    return wire::ServerTime{.Milliseconds = call.now};
}

} // namespace

void ServeAccounts(Api& api)
{
    api.ServeLooking<wire::LoginWithDevice, std::optional<db::PlayerRow>>(LookForDevice, LoginWithDevice);
    api.Serve<wire::Resume>(Resume);
    api.ServeAlone<wire::SignIn>(SignIn);
    api.ServeAlone<wire::CreateAccount>(CreateAccount);
    api.Serve<wire::LinkAccount>(LinkAccount);
    api.Serve<wire::LoginWithAccount>(LoginWithAccount);
    api.Serve<wire::LinkDevice>(LinkDevice);
    api.Serve<wire::UnlinkDevice>(UnlinkDevice);
    api.Serve<wire::SignOut>(SignOut);
    api.Serve<wire::GetServerTime>(GetServerTime);
}

} // namespace quorvel::server
