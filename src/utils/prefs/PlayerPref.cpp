/*
 * Reads and writes typed values through the few types that the preferences store. The branch for
 * each type is picked at compile time, and the two functions must agree on it, or a value would be
 * written in one form and read in another. The functions of PlayerPrefUtils offer text and whole
 * numbers under a key given on each call.
 */
#include "utils/prefs/PlayerPref.h"

#include "engine/storage/Preferences.h"
#include "utils/dates/DateTimeUtils.h"

namespace quorvel::CustomUtils {

template <class T>
T PlayerPrefT<T>::PrefValue() const
{
    // A bool has no form of its own and is read from a stored int.
    if constexpr (std::is_same_v<T, bool>)
        return Preferences::GetInt(prefKey) > 0;
    else if constexpr (std::is_same_v<T, int>)
        return Preferences::GetInt(prefKey);
    else if constexpr (std::is_same_v<T, float>)
        return Preferences::GetFloat(prefKey);
    else if constexpr (std::is_same_v<T, DateTime>)
        return DateTimeUtils::ToDateTime(Preferences::GetString(prefKey));
    else
        return Preferences::GetString(prefKey);
}

template <class T>
void PlayerPrefT<T>::SetPrefValue(const T& value) const
{
    // Takes in bool as well as int, since both are integral types.
    if constexpr (std::is_integral_v<T>)
        Preferences::SetInt(prefKey, value);
    else if constexpr (std::is_same_v<T, float>)
        Preferences::SetFloat(prefKey, value);
    else if constexpr (std::is_same_v<T, DateTime>)
        Preferences::SetString(prefKey, DateTimeUtils::DateTimeToString(value));
    else
        Preferences::SetString(prefKey, value);
}

// The member bodies are visible only here, so a further type needs its own line in this list, and
// a branch above if it is not stored as text.
template class PlayerPrefT<int>;
template class PlayerPrefT<bool>;
template class PlayerPrefT<float>;
template class PlayerPrefT<std::string>;
template class PlayerPrefT<DateTime>;

std::string PlayerPrefUtils::GetString(std::string_view key, std::string_view defaultValue)
{
    return Preferences::GetString(key, defaultValue);
}

int PlayerPrefUtils::GetInt(std::string_view key)
{
    return Preferences::GetInt(key);
}

void PlayerPrefUtils::SetString(std::string_view key, std::string_view value)
{
    Preferences::SetString(key, value);
}

void PlayerPrefUtils::SetInt(std::string_view key, int value)
{
    Preferences::SetInt(key, value);
}

std::string PlayerPrefUtils::PlayerPrefsLogString(const AnyText& input)
{
    // Only builds the text; logging it is left to the caller.
    return "<b>[Preferences]</b> " + input.Text;
}

} // namespace quorvel::CustomUtils
