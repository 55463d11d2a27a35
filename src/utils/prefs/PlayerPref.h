#pragma once

#include "engine/core/DateTime.h"
#include "utils/text/ToText.h"

#include <string>
#include <string_view>

namespace quorvel::CustomUtils {

/// One typed value under one key of the preferences. It caches nothing, and a missing key reads as `T{}`.
template <class T>
class PlayerPrefT {
public:
    explicit PlayerPrefT(std::string prefKey) : prefKey(std::move(prefKey)) {}

    T PrefValue() const;
    void SetPrefValue(const T& value) const;

    /// Only a date-time can tell a missing value from a stored one.
    bool IsHaveValue() const { return !std::is_same_v<T, DateTime> || PrefValue() != T{}; }

    std::string ToString() const { return ToText(PrefValue()); }

private:
    std::string prefKey;
};

using PlayerPrefInt = PlayerPrefT<int>;
/// Stored as 1 or 0; any positive number reads as true.
using PlayerPrefBool = PlayerPrefT<bool>;
using PlayerPrefFloat = PlayerPrefT<float>;
using PlayerPrefString = PlayerPrefT<std::string>;
/// Stored as text, to the second and without its kind.
using PlayerPrefDateTime = PlayerPrefT<DateTime>;

namespace PlayerPrefUtils {

std::string GetString(std::string_view key, std::string_view defaultValue = {});
int GetInt(std::string_view key);
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);

std::string PlayerPrefsLogString(const AnyText& input);

} // namespace PlayerPrefUtils
} // namespace quorvel::CustomUtils
