#pragma once

#include "engine/core/Lifetime.h"

#include <functional>
#include <optional>
#include <string>

namespace quorvel {

/// What the device tells of itself.
class DeviceInfo {
public:
    struct AdvertisingId {
        std::string id;
        bool trackingEnabled = false;
        /// Empty when the id could be had.
        std::string error;
    };

    /// The screen that the game is shown on: its size in pixels, its pixels per inch, and how many pixels make one
    /// point of 1/160 inch.
    struct DisplayMetrics {
        float density = 1;
        int widthPixels = 0;
        int heightPixels = 0;
        float xdpi = 160;
        float ydpi = 160;
    };

    virtual ~DeviceInfo() = default;

    /// The region of the user's locale, two letters in upper case ("DE"), or empty when it names none.
    virtual std::string Region() const { return {}; }
    /// The advertising id and whether tracking is allowed, once, on the main thread, in a later frame.
    virtual void RequestAdvertisingId(const Lifetime& owner, std::function<void(const AdvertisingId&)> reply);
    /// The operating system's name and version ("Linux", "6.1.0-18-amd64"), and the machine ("x86_64").
    virtual std::string SystemName() const { return {}; }
    virtual std::string SystemVersion() const { return {}; }
    virtual std::string Model() const { return {}; }
    /// Nothing when the screen cannot tell.
    virtual std::optional<DisplayMetrics> Display() const { return std::nullopt; }
};

} // namespace quorvel
