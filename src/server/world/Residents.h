#pragma once

#include "engine/core/Result.h"

namespace quorvel::server {
struct Context;
}

namespace quorvel::server::world {

/// Seeds a new world once with `count` simulated players, who never log in and never write. A world that has been
/// seeded before is left as it is, whatever the count.
Status SeedResidents(Context& context, int count);

} // namespace quorvel::server::world
