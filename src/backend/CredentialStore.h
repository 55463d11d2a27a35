#pragma once

#include <string>
#include <string_view>

/// The sign-in tokens, in a file of the data folder that only its owner may read. Never in the preferences, never in
/// the log. A missing entry reads as the empty text.
namespace quorvel::CredentialStore {

inline constexpr auto FileName = "credentials.json";

std::string Get(std::string_view name);
void Set(std::string_view name, std::string_view value);
void Delete(std::string_view name);

} // namespace quorvel::CredentialStore
