#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Numbers read and write the same on every device. White space may stand around one, and a sign in front.
namespace quorvel::CustomUtils::StringUtils {

/// Throws std::invalid_argument for anything but an integer that fits.
int ToInt(std::string_view text);
int ParseInt(std::string_view text);
/// On failure the value is 0.
bool TryParseInt(std::string_view text, int& parsed);
/// Swallows a bad text, and whatever the action throws.
void TryParseIntWithAction(std::string_view text, const std::function<void(int)>& action);

/// Takes a fraction after ".", an exponent, and "," between groups of digits. Throws std::invalid_argument.
float ToFloat(std::string_view text);
float ParseFloat(std::string_view text);
bool TryParseFloat(std::string_view text, float& parsed);
void TryParseFloatWithAction(std::string_view text, const std::function<void(float)>& action);

/// What ToFloat reads, in double precision.
std::optional<double> ReadDecimal(std::string_view text);

/// "1.5", "2"
std::string FloatToString(float value);

/// Without the white space at its ends.
std::string_view Trimmed(std::string_view text);

} // namespace quorvel::CustomUtils::StringUtils
