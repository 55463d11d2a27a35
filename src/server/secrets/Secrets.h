#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Everything that the server keeps of a secret is a hash of it: tokens and device ids by BLAKE2b (they are random and
// long, so a fast hash is enough), passwords by Argon2id (people choose them, so the hash must be slow).

namespace quorvel::server::secrets {

/// `bytes` random bytes as lower-case hexadecimal.
std::string RandomHex(std::size_t bytes);

/// The BLAKE2b hash of a token or device id, as hexadecimal.
std::string Hash(std::string_view secret);

/// Argon2id. At most two run at once in the process, however many ask: the rest wait their turn.
std::optional<std::string> HashPassword(std::string_view password);
bool VerifyPassword(std::string_view stored, std::string_view password);

} // namespace quorvel::server::secrets
