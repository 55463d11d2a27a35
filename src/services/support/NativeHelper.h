#pragma once

#include "engine/core/Lifetime.h"
#include "platform/DeviceInfo.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quorvel::NativeHelper {

/// The region of the locale in upper case, "US" when it names none: the player's country for analytics and the
/// leaderboards.
std::string GetCountryCode();
/// The country name that the country lookup stored, "Unknown" before it has: the analytics' user property.
std::string GetCountry();
/// The English name of that country, "Unknown" for a code that names none.
std::string GetCountryName();
/// Whether ad tracking is limited: so unless tracking is allowed and there is an id. The id is never logged.
void RequestIsLimitedAdTracking(const Lifetime& owner, std::function<void(bool isLimited)> callback);
/// The screen that the game is shown on; when the display does not tell, the picture's size at 160 pixels an inch.
DeviceInfo::DisplayMetrics GetDisplayMetrics();
/// Pixels per point (1/160 inch).
float GetDeviceNativeScale();
/// The screen's width and height in pixels.
float GetDeviceScreenSizeHorizontal();
float GetDeviceScreenSizeVertical();
/// The country lookup of the game's server. Nothing calls it: the country is the locale's.
void FindCountryByApi(const Lifetime& owner);

} // namespace quorvel::NativeHelper

namespace quorvel::StatisticHelper {

struct DeviceInfo {
    std::string Platform;
    std::string Version;
    std::string GameId;
    std::string UDID;
    std::string OSVersion;
    std::string ProductName;
    std::string Country;
};

/// Built on first use, then kept for the run.
const DeviceInfo& GetDeviceInfo();
std::string GetPlatform();
std::string getProductName();
/// An "API" part of the system's description when it has one, else the description; its last 20 characters.
std::string GetOSVersion();
std::string GetOSVersion(const std::string& description);
std::int64_t GetUnixTime();
std::string GetTimeStamp();

} // namespace quorvel::StatisticHelper
