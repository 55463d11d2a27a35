#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {
class SceneObject;
}

/// Small things that the features share. The network time is in NetworkTime.h.
namespace quorvel::Utils {

void OpenTOS();
void OpenPrivacy();

/// As "a;b;c;", so an item must hold no ";". An empty list is not saved: the old one stays.
void SaveListToPlayerPrefs(std::string_view key, const std::vector<std::string>& listData);
std::vector<std::string> LoadPlayerPrefsToList(std::string_view key);
/// The same parts, each a purchase entry read by its `FromCustomFormat`.
template <class BoughtInfo>
std::vector<BoughtInfo> LoadPlayerPrefsToListBoughtInfo(std::string_view key)
{
    std::vector<BoughtInfo> entries;
    for (const std::string& part : LoadPlayerPrefsToList(key))
        entries.push_back(BoughtInfo::FromCustomFormat(part));
    return entries;
}

/// The part of a store product id after its last ".".
std::string ConvertSKUtoID(std::string_view value);

/// Whole seconds, cut toward zero, with no regard to time zones.
std::int64_t ConvertToTimestamp(DateTime value, DateTime fromValue = DateTime::UnixEpoch());
/// The two largest units: "1d 1h", "1h 0m", "1m 1s", "59s".
std::string ParseSecondToStringTime(std::int64_t second);
/// "20240305"
std::string GetTimeServerFormat(DateTime time);

bool IsIphoneXGen();
/// Whether the screen has that shape, either way up.
bool IsRatioXtoY(float x, float y);
Rect SafeArea();

/// Moves the pivot while the rectangle stays where it is. Does nothing without one.
void SetPivot(const Ref<SceneObject>& rectangle, Vec2 pivot);

} // namespace quorvel::Utils
