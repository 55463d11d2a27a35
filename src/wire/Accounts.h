#pragma once

#include "engine/data/Record.h"
#include "wire/Operation.h"

#include <cstdint>
#include <string>

// Who the caller is. A device logs in with its own random id and gets a session; an account of the game's own server
// (a name and a password) can then be tied to that player, so that the progress follows it to another machine.

namespace quorvel::wire {

struct Nothing {};
QUORVEL_RECORD(Nothing)

/// What every login answers.
struct Login {
    /// 16 hexadecimal digits.
    std::string PlayerId;
    std::string EntityId;
    std::string EntityType;
    bool NewlyCreated = false;
    /// Sent with every later request of another connection, or in `Authorization: Bearer`.
    std::string SessionToken;
    /// Seconds since 1970, UTC.
    std::int64_t SessionExpires = 0;
};
QUORVEL_RECORD(Login, PlayerId, EntityId, EntityType, NewlyCreated, SessionToken, SessionExpires)

struct LoginWithDevice {
    std::string DeviceId;
    bool CreateAccount = true;
};
QUORVEL_RECORD(LoginWithDevice, DeviceId, CreateAccount)

/// Takes up a session of an earlier connection.
struct Resume {
    std::string SessionToken;
};
QUORVEL_RECORD(Resume, SessionToken)

/// An account of the server's own, for the sign-in.
struct Credentials {
    std::string Name;
    std::string Password;
};
QUORVEL_RECORD(Credentials, Name, Password)

/// Proof that the caller knows an account's password, to link it or to log in with it. It lasts long enough to be kept
/// and offered again at a later start.
struct Identity {
    std::string IdentityToken;
};
QUORVEL_RECORD(Identity, IdentityToken)

/// "Sign in": a wrong name fails as a wrong password does, and makes nothing.
struct SignIn {
    Credentials Account;
};
QUORVEL_RECORD(SignIn, Account)

/// "Create account": fails when the name is taken.
struct CreateAccount {
    Credentials Account;
};
QUORVEL_RECORD(CreateAccount, Account)

/// Ties the signed-in account to the caller's player. Without force it fails with 1012 when another player has it.
struct LinkAccount {
    std::string IdentityToken;
    bool ForceLink = false;
};
QUORVEL_RECORD(LinkAccount, IdentityToken, ForceLink)

/// Logs in as the player that the account is tied to; never makes a player.
struct LoginWithAccount {
    std::string IdentityToken;
};
QUORVEL_RECORD(LoginWithAccount, IdentityToken)

/// Ties a device to the caller's player; with force, also when another player has it.
struct LinkDevice {
    std::string DeviceId;
    bool ForceLink = false;
};
QUORVEL_RECORD(LinkDevice, DeviceId, ForceLink)

struct UnlinkDevice {
    std::string DeviceId;
};
QUORVEL_RECORD(UnlinkDevice, DeviceId)

/// "Sign out": ends the caller's session on every instance; its connection's later requests answer "Log in first".
struct SignOut {};
QUORVEL_RECORD(SignOut)

/// The server is the game's clock.
struct GetServerTime {};
QUORVEL_RECORD(GetServerTime)

struct ServerTime {
    /// Milliseconds since 1970, UTC.
    std::int64_t Milliseconds = 0;
};
QUORVEL_RECORD(ServerTime, Milliseconds)

} // namespace quorvel::wire

QUORVEL_OPERATION(LoginWithDevice, Login, Writes, Anyone)
QUORVEL_OPERATION(Resume, Login, Reads, Anyone)
QUORVEL_OPERATION(SignIn, Identity, Reads, Anyone)
QUORVEL_OPERATION(CreateAccount, Identity, Writes, Anyone)
QUORVEL_OPERATION(LinkAccount, Nothing, Writes, Player)
QUORVEL_OPERATION(LoginWithAccount, Login, Writes, Anyone)
QUORVEL_OPERATION(LinkDevice, Nothing, Writes, Player)
QUORVEL_OPERATION(UnlinkDevice, Nothing, Writes, Player)
QUORVEL_OPERATION(SignOut, Nothing, Writes, Player)
QUORVEL_OPERATION(GetServerTime, ServerTime, Reads, Anyone)
