/*
 * Small helpers that mostly pass on to the platform, the preferences or StringUtils; those with
 * logic of their own handle saved lists, durations, screen shapes and pivots.
 */
#include "utils/general/Utils.h"

#include "engine/canvas/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "platform/Addresses.h"
#include "platform/Platform.h"
#include "utils/text/StringUtils.h"

namespace quorvel::Utils {

namespace StringUtils = CustomUtils::StringUtils;

void OpenTOS()
{
    Platform().addressOpener->Open(Addresses::Load().Terms);
}

void OpenPrivacy()
{
    Platform().addressOpener->Open(Addresses::Load().Privacy);
}

void SaveListToPlayerPrefs(std::string_view key, const std::vector<std::string>& listData)
{
    if (!listData.empty())
        Preferences::SetString(key, fmt::format("{};", fmt::join(listData, ";")));
}

std::vector<std::string> LoadPlayerPrefsToList(std::string_view key)
{
    auto items = StringUtils::Split(Preferences::GetString(key), ";");
    // The saved text ends in ";", so the part after the last one is empty and no item. There must
    // be at least one part to remove.
    items.pop_back();
    return items;
}

std::string ConvertSKUtoID(std::string_view value)
{
    return StringUtils::ShortSKU(value);
}

std::int64_t ConvertToTimestamp(DateTime value, DateTime fromValue)
{
    return (value - fromValue).Ticks / TimeSpan::TicksPerSecond;
}

std::string ParseSecondToStringTime(std::int64_t second)
{
    const std::int64_t days = second / 86400;
    const std::int64_t hours = second / 3600 % 24;
    const std::int64_t minutes = second / 60 % 60;
    // Takes off the minutes only, so it is right just below one hour. Longer times return before
    // it is used: 3661 gives 3601 here, but prints "1h 1m".
    const std::int64_t seconds = second - minutes * 60;
    if (days > 0)
        return fmt::format("{}d {}h", days, hours);
    if (hours > 0)
        return fmt::format("{}h {}m", hours, minutes);
    return minutes > 0 ? fmt::format("{}m {}s", minutes, seconds) : fmt::format("{}s", seconds);
}

std::string GetTimeServerFormat(DateTime time)
{
    return time.ToString("yyyyMMdd");
}

bool IsIphoneXGen()
{
    return false;
}

// Compares height to width with both x / y and y / x. For 9 and 16, a screen of 1080x1920 has
// 1.778 and matches the second; turned on its side it has 0.5625 and matches the first.
bool IsRatioXtoY(float x, float y)
{
    const auto isScreenShape = [](float ratio) {
        return std::abs(Screen::Size().y / Screen::Size().x - ratio) < 0.01f;
    };
    return isScreenShape(x / y) || isScreenShape(y / x);
}

Rect SafeArea()
{
    return Screen::SafeArea();
}

void SetPivot(const Ref<SceneObject>& rectangle, Vec2 pivot)
{
    if (!rectangle)
        return;
    // Needs the old pivot, so it is worked out before SetPivot. With width 100 and x at 20, going
    // from pivot 0 to 0.5 gives 70, and the left edge stays at 70 - 50 = 20.
    const Vec2 position = rectangle->LocalPosition() + rectangle->Size() * (pivot - rectangle->Pivot());
    rectangle->SetPivot(pivot).SetLocalPosition(position);
}

} // namespace quorvel::Utils
