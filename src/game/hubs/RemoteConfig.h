#pragma once

#include "engine/data/OrderedMap.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

/// One remote-configuration value, read in each of the ways that it can be.
struct IConfigValue {
    bool BooleanValue = false;
    double DoubleValue = 0;
    std::int64_t LongValue = 0;
    std::string StringValue;

    static IConfigValue Of(int number);
    static IConfigValue Of(std::string_view text);
};

/// Every key that the game reads, with the value that stands until a fetch supplies another, in the order in which
/// the configuration service is to be given them.
const OrderedMap<std::string, IConfigValue>& RemoteDefaults();

/// What the service hub answers for a key; the key's built-in default while no service does.
IConfigValue RemoteValue(std::string_view key);

} // namespace quorvel
