#pragma once

#include "platform/AddressOpener.h"
#include "platform/Backend.h"
#include "platform/Reachability.h"
#include "platform/RealtimeDatabase.h"

#include <memory>

namespace quorvel {

/// The outside services. Each starts as its harmless default, until the app or a test binds another. Never null.
struct PlatformServices {
    std::shared_ptr<Reachability> reachability = std::make_shared<Reachability>();
    std::shared_ptr<AddressOpener> addressOpener = std::make_shared<AddressOpener>();
    std::shared_ptr<RealtimeDatabase> database = std::make_shared<RealtimeDatabase>();
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
};

/// The run's services: `Platform().reachability->IsReachable()`.
PlatformServices& Platform();

} // namespace quorvel
