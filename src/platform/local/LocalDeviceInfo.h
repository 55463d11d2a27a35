#pragma once

#include "platform/DeviceInfo.h"

#include <map>
#include <string>

namespace quorvel {

/// The desktop: the locale from the environment, the system from uname, and an advertising id of its own, made at
/// random once and kept in the data folder, with tracking always limited.
class LocalDeviceInfo final : public DeviceInfo {
public:
    /// The environment's variables, for a test; the process's own when none are given.
    explicit LocalDeviceInfo(std::map<std::string, std::string> environment = {},
                             std::optional<DisplayMetrics> display = std::nullopt);

    std::string Region() const override { return region; }
    void RequestAdvertisingId(const Lifetime& owner, std::function<void(const AdvertisingId&)> reply) override;
    std::string SystemName() const override { return systemName; }
    std::string SystemVersion() const override { return systemVersion; }
    std::string Model() const override { return model; }
    std::optional<DisplayMetrics> Display() const override { return display; }

    /// The region of a locale's name: "de_DE.UTF-8" is "DE"; "C", "POSIX" and unknown regions are "".
    static std::string RegionOf(std::string_view locale);

private:
    std::string region;
    std::string systemName;
    std::string systemVersion;
    std::string model;
    std::string advertisingId;
    std::optional<DisplayMetrics> display;
};

} // namespace quorvel
