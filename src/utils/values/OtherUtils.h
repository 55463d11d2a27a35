#pragma once

#include "engine/core/Lifetime.h"
#include "utils/values/Missing.h"

#include <string>
#include <string_view>

namespace quorvel {
class Button;
}

/// Conversions and tests of single values.
namespace quorvel::CustomUtils::OtherUtils {

/// Two missing values are equal, also a null handle and one whose object is gone.
bool equals(const auto& a, const auto& b)
{
    return IsMissing(a) || IsMissing(b) ? IsMissing(a) && IsMissing(b) : a == b;
}
bool notEquals(const auto& a, const auto& b)
{
    return !equals(a, b);
}

/// "<Reward>"
std::string TypeNameLog(const std::type_info& type);

float AsFloat(int value);
float ToFloat(double value);
/// Cut toward zero, and held within the range of an int. Not-a-number gives 0.
int ToInt(double value);
int ToInt(bool value);
int Float1ToInt100(float fraction);
float Int100ToFloat1(int hundredths);

/// Only a positive number is true.
bool ToBool(double value);
bool IsTrue(double value);
bool IsFalse(double value);

bool IsBetween(float value, float start, float end, bool includeStart = true, bool includeEnd = false);

/// The zeros go in front of a minus sign too: "00-5".
std::string PadZero(int value, int totalWidth);
/// "1,234,567"
std::string FormatThousand(int value);

bool IsHexCode6(std::string_view text);
bool IsHexCode8(std::string_view text);

/// The action lives as long as the button.
Button& AddListener(Button& button, Action action);

} // namespace quorvel::CustomUtils::OtherUtils
