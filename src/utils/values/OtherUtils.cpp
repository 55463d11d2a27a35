/*
 * Converts, tests and formats single values. The conversions to int go through ToInt, which
 * settles not-a-number and overflow in one place.
 */
#include "utils/values/OtherUtils.h"

#include "engine/widgets/Button.h"
#include "utils/text/StringUtils.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace quorvel::CustomUtils::OtherUtils {
namespace {

bool IsHexCode(std::string_view text, std::size_t digits)
{
    // The length must match exactly, so "#FFAA00", with seven characters, is no six-digit code.
    return text.size() == digits && StringUtils::ContainsLetters(text, "0123456789abcdefABCDEF");
}

} // namespace

std::string TypeNameLog(const std::type_info& type)
{
    return fmt::format("<{}>", ShortTypeName(type));
}

float AsFloat(int value)
{
    return static_cast<float>(value);
}

float ToFloat(double value)
{
    return static_cast<float>(value);
}

int ToInt(double value)
{
    // Not-a-number is caught first because clamping would let it through to the cast, which is
    // undefined for it.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

int ToInt(bool value)
{
    return value ? 1 : 0;
}

int Float1ToInt100(float fraction)
{
    // Cut, not rounded: 0.999 gives 99.
    return ToInt(fraction * 100);
}

float Int100ToFloat1(int hundredths)
{
    return AsFloat(hundredths) / 100;
}

bool ToBool(double value)
{
    return value > 0;
}

bool IsTrue(double value)
{
    return ToBool(value);
}

bool IsFalse(double value)
{
    // Not-a-number is neither true nor false, as it fails this comparison and the one in ToBool.
    return value <= 0;
}

bool IsBetween(float value, float start, float end, bool includeStart, bool includeEnd)
{
    // With the defaults, 10 lies in 10 to 20 but not in 0 to 10, so adjoining ranges do not
    // overlap.
    return (includeStart ? value >= start : value > start) && (includeEnd ? value <= end : value < end);
}

std::string PadZero(int value, int totalWidth)
{
    return fmt::format("{:0>{}}", std::to_string(value), totalWidth);
}

std::string FormatThousand(int value)
{
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Goes from right to left, so an inserted comma does not shift the places still to come.
    // "-1234567" gets commas at 5 and then 2; "-123" stops at 1, so none follows the sign.
    for (auto place = std::ssize(text) - 3; place > firstDigit; place -= 3)
        text.insert(text.begin() + place, ',');
    return text;
}

bool IsHexCode6(std::string_view text)
{
    return IsHexCode(text, 6);
}

bool IsHexCode8(std::string_view text)
{
    return IsHexCode(text, 8);
}

Button& AddListener(Button& button, Action action)
{
    button.OnClick.Add(button, std::move(action));
    return button;
}

} // namespace quorvel::CustomUtils::OtherUtils
