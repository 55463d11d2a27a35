/*
 * Answers questions about the device, the locale and the game's build, for the analytics and for
 * code that needs the screen's size. The functions read the platform device, the preferences or
 * the clock at each call and keep nothing themselves, with one exception: GetDeviceInfo gathers
 * the answers of its neighbours into one record and holds it for the run. Where a source has no
 * answer, most readers fall back to a fixed text or to the picture's size, so that callers need no
 * error path. The country lookup is the one part that writes: it stores its answer in the
 * preferences, from where GetCountry reads it.
 */
#include "services/support/NativeHelper.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "platform/Version.h"
#include "services/cloud/CloudController.h"
#include "services/cloud/MDebug.h"
#include "wire/Countries.h"

#include <regex>

namespace quorvel::NativeHelper {

std::string GetCountryCode()
{
    return wire::CountryCodeOr(Platform().device->Region());
}

std::string GetCountry()
{
    return Preferences::GetString("country_name", "Unknown");
}

std::string GetCountryName()
{
    const std::string name = wire::CountryName(GetCountryCode());
    return name.empty() ? "Unknown" : name;
}

void RequestIsLimitedAdTracking(const Lifetime& owner, std::function<void(bool)> callback)
{
    Platform().device->RequestAdvertisingId(
        owner, [callback = std::move(callback)](const DeviceInfo::AdvertisingId& id) {
            // The id itself is the player's: only whether there is one goes to the log.
            Log::Info(fmt::format("advertisingId: {} - trackingEnabled: {} - error: {}", id.id.empty() ? "none" : "set",
                                  id.trackingEnabled, id.error));
            // Each missing condition alone is enough to limit: with tracking enabled and no error,
            // an empty id still gives true, and a set id gives false.
            const bool isLimited = !(id.trackingEnabled && id.error.empty()) || id.id.empty();
            callback(isLimited);
        });
}

DeviceInfo::DisplayMetrics GetDisplayMetrics()
{
    // A display is taken whole or not at all: one that reports its pixels but a density of 0 is
    // passed over, so callers never get a zero density from it.
    if (const std::optional<DeviceInfo::DisplayMetrics> display = Platform().device->Display();
        display && display->density > 0 && display->xdpi > 0 && display->ydpi > 0)
        return *display;
    const Vec2 size = Screen::Size();
    return {.widthPixels = RoundToInt(size.x), .heightPixels = RoundToInt(size.y)};
}

float GetDeviceNativeScale()
{
    return GetDisplayMetrics().density;
}

float GetDeviceScreenSizeHorizontal()
{
    return float(GetDisplayMetrics().widthPixels);
}

float GetDeviceScreenSizeVertical()
{
    return float(GetDisplayMetrics().heightPixels);
}

void FindCountryByApi(const Lifetime& owner)
{
    // The default here differs from the "Unknown" of GetCountry on purpose of the test: it stands
    // for a name that was never stored, and only then is the server asked.
    if (Preferences::GetString("country_name", "unk") != "unk")
        return;
    auto request = Cloud::CloudController::getRequest<Cloud::CloudGetCountryRequest>();
    request.sendRequest(
        owner,
        [](const Cloud::CloudGetCountryResponse& response) {
            // Only an answer writes these keys, a missing field as empty text. After a failure
            // nothing is stored, so a later call asks again.
            Preferences::SetString("country_code", response.IsoCountryCode.value_or(""));
            Preferences::SetString("country_name", response.CountryName.value_or(""));
            Saves::RequestCheckpoint();
        },
        [](const Cloud::CloudError&) { Cloud::MDebug::LogRed("fail"); });
}

} // namespace quorvel::NativeHelper

namespace quorvel::StatisticHelper {

const DeviceInfo& GetDeviceInfo()
{
    // Kept for the run, and made again in the next: the country may have changed in between.
    std::optional<DeviceInfo>& info = PerRun<std::optional<DeviceInfo>>();
    // A country name stored later in the same run does not show here, since the record is filled
    // once.
    if (!info)
        info = DeviceInfo{.Platform = GetPlatform(),
                          .Version = std::string(ApplicationVersion()),
                          .GameId = "QRV",
                          .UDID = {},
                          .OSVersion = GetOSVersion(),
                          .ProductName = getProductName(),
                          .Country = NativeHelper::GetCountry()};
    return *info;
}

std::string GetPlatform()
{
    return Platform().device->SystemName().empty() ? "Desktop" : Platform().device->SystemName();
}

std::string getProductName()
{
    return "Quorvel Ravud Desktop";
}

std::string GetOSVersion()
{
    return GetOSVersion(Platform().device->SystemName() + " " + Platform().device->SystemVersion());
}

std::string GetOSVersion(const std::string& description)
{
    std::string text = description;
    // At least one character other than a space must stand between "API" and the last digit:
    // "Android 11 / API-30 (x)" gives "API-30", while "API 30" does not match and leaves the
    // description whole.
    static const std::regex Api("API[^ ]+\\d+", std::regex::icase);
    if (std::smatch match; std::regex_search(description, match, Api))
        text = match.str();
    // A text of 26 characters is cut from position 6; one of 20 or fewer stays as it is.
    return text.size() > 20 ? text.substr(text.size() - 20) : text;
}

std::int64_t GetUnixTime()
{
    // Whole seconds: the return type holds no fraction, so 1.9 seconds after the epoch gives 1.
    return (Time::UtcNow() - DateTime::UnixEpoch()).Ticks / TimeSpan::TicksPerSecond;
}

std::string GetTimeStamp()
{
    return std::to_string(GetUnixTime());
}

} // namespace quorvel::StatisticHelper
