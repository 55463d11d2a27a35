#pragma once

#include "wire/Frames.h"

#include <string_view>

// The codes of a refusal. Those that the game reads keep the numbers its callers test for.

namespace quorvel::wire::Errors {

/// The request could not be read: broken, too large, missing a field or with one out of bounds.
inline constexpr int BadRequest = 1000;
/// The request needs a session, or its session has ended or expired.
inline constexpr int NotLoggedIn = 1001;
/// The caller may not do this: another player's data, an operator's action.
inline constexpr int Forbidden = 1002;
/// No such operation, server function or account.
inline constexpr int NotFound = 1003;
/// The server has too much to do just now; try later.
inline constexpr int Busy = 1004;
/// Too many attempts from this address or on this account.
inline constexpr int TooManyAttempts = 1005;
/// The server failed; nothing was changed.
inline constexpr int Internal = 1006;
/// The answer did not come in time, or the connection was lost before it came. Made by the client, never sent.
inline constexpr int ConnectionFailed = 1007;
/// The name or password of an account sign-in is wrong.
inline constexpr int InvalidCredentials = 1008;
/// An account of that name exists already.
inline constexpr int NameTaken = 1009;
/// The kind of sign-in is not offered here.
inline constexpr int NotSupported = 1010;
/// The account signed in to belongs to another player.
inline constexpr int LinkedAccountAlreadyClaimed = 1012;
/// The sign-in's identifier belongs to another player.
inline constexpr int LinkedIdentifierAlreadyClaimed = 1184;
/// A product that is bought once is owned already.
inline constexpr int ItemAlreadyOwned = 1030;

/// Each code with a name for the operator's figures and pages.
struct Named {
    int code;
    std::string_view name;
};
inline constexpr Named Names[] = {
    {BadRequest, "bad_request"},
    {NotLoggedIn, "not_logged_in"},
    {Forbidden, "forbidden"},
    {NotFound, "not_found"},
    {Busy, "busy"},
    {TooManyAttempts, "too_many_attempts"},
    {Internal, "internal"},
    {ConnectionFailed, "connection_failed"},
    {InvalidCredentials, "invalid_credentials"},
    {NameTaken, "name_taken"},
    {NotSupported, "not_supported"},
    {LinkedAccountAlreadyClaimed, "linked_account_already_claimed"},
    {LinkedIdentifierAlreadyClaimed, "linked_identifier_already_claimed"},
    {ItemAlreadyOwned, "item_already_owned"},
};

/// The name of `code`, or "other" for one that is not the server's.
constexpr std::string_view NameOf(int code)
{
    for (const Named& named : Names)
        if (named.code == code)
            return named.name;
    return "other";
}

/// How a ConnectionFailed message begins when the server's TLS certificate was not trusted; the reason follows.
inline constexpr std::string_view CertificateRefused = "The server's certificate was refused";

inline Fault Make(int code, std::string message)
{
    return {.Code = code, .Message = std::move(message)};
}

} // namespace quorvel::wire::Errors
