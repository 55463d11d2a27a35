/*
 * Answers questions about the device from values that the constructor gathers once: the region
 * from the locale variables, the system's names from uname, and the advertising id from the data
 * folder. KeptAdvertisingId reads the id back, or makes and writes one, so it stays the same
 * between runs as long as its file can be kept. RequestAdvertisingId then only posts the stored id
 * to the next frame.
 */
#include "platform/local/LocalDeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/data/Record.h"
#include "engine/storage/Saves.h"
#include "wire/Countries.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <random>

namespace quorvel {
namespace {

constexpr auto DeviceFile = "Device.json";

struct StoredDevice {
    std::string AdvertisingId;
};
QUORVEL_RECORD(StoredDevice, AdvertisingId)

/// A version 4 UUID, from the system's randomness, never the game's seeded stream.
std::string RandomUuid()
{
    std::random_device device;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(byte(device));
    // The version takes the high four bits of byte 6, the variant the top two of byte 8: 0xab
    // becomes 0x4b here, 0xff becomes 0xbf below.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the form 8-4-4-4-12, the 36 characters that
        // KeptAdvertisingId checks for.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

std::string KeptAdvertisingId()
{
    std::string id;
    Saves::Read(DeviceFile, [&](std::string_view bytes) {
        const Result<StoredDevice> stored = FromJson<StoredDevice>(bytes);
        if (!stored || stored->AdvertisingId.size() != 36)
            return false;
        id = stored->AdvertisingId;
        return true;
    });
    if (!id.empty())
        return id;
    id = RandomUuid();
    // A failed write costs only the keeping: this run still uses the new id.
    if (const Status written = Saves::Write(DeviceFile, ToJson(StoredDevice{.AdvertisingId = id})); !written)
        Log::Warning("The advertising id could not be kept: " + written.Message());
    return id;
}

} // namespace

LocalDeviceInfo::LocalDeviceInfo(std::map<std::string, std::string> environment, std::optional<DisplayMetrics> display)
    : display(display)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value;
        if (environment.empty()) {
            if (const char* set = std::getenv(name))
                value = set;
        } else if (const auto found = environment.find(name); found != environment.end()) {
            value = found->second;
        }
        // The first variable that is not empty decides, even when it names no region: LC_ALL=C
        // leaves the region empty whatever LANG says.
        if (!value.empty()) {
            region = RegionOf(value);
            break;
        }
    }
    utsname system{};
    if (uname(&system) == 0) {
        systemName = system.sysname;
        systemVersion = system.release;
        model = system.machine;
    }
    advertisingId = KeptAdvertisingId();
}

std::string LocalDeviceInfo::RegionOf(std::string_view locale)
{
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos || locale.size() < underscore + 3)
        return {};
    const std::string_view code = locale.substr(underscore + 1, 2);
    const std::size_t after = underscore + 3;
    // Only an encoding or a modifier may follow the code: "de_DE@euro" passes, while "en_USA" is
    // refused rather than cut to "US".
    if (after < locale.size() && locale[after] != '.' && locale[after] != '@')
        return {};
    return wire::CountryName(code).empty() ? std::string() : wire::CountryCodeOr(code);
}

void LocalDeviceInfo::RequestAdvertisingId(const Lifetime& owner, std::function<void(const AdvertisingId&)> reply)
{
    PostToNextFrame(owner, [reply = std::move(reply), id = advertisingId] {
        if (reply)
            reply({.id = id, .trackingEnabled = false});
    });
}

} // namespace quorvel
