#pragma once

#include "engine/core/Random.h"

namespace quorvel::CustomUtils {

/// A generator of its own for one shuffle or pick. It follows from the run's seed, yet takes no number from Random().
RandomGenerator FreshGenerator();

} // namespace quorvel::CustomUtils
