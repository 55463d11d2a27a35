#pragma once

#include "wire/Errors.h"

#include <optional>

namespace quorvel::wire {

/// The HTTP status of an answer: 200 for an answer, and for a refusal the status that says the same, always 400 or
/// above, so that a caller that reads the status never takes a refusal for success. A request that got no answer in
/// time has 444.
constexpr int HttpStatus(const std::optional<Fault>& fault)
{
    if (!fault)
        return 200;
    switch (fault->Code) {
    case Errors::BadRequest: return 400;
    case Errors::NotLoggedIn:
    case Errors::InvalidCredentials: return 401;
    case Errors::Forbidden: return 403;
    case Errors::NotFound: return 404;
    case Errors::NameTaken:
    case Errors::LinkedAccountAlreadyClaimed:
    case Errors::LinkedIdentifierAlreadyClaimed: return 409;
    case Errors::TooManyAttempts: return 429;
    case Errors::NotSupported: return 501;
    case Errors::Busy: return 503;
    case Errors::ConnectionFailed: return 444;
    default: return 500;
    }
}

} // namespace quorvel::wire
