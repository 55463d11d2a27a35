#pragma once

#include <cstddef>

namespace quorvel {

/// How many times this program has called operator new so far.
std::size_t AllocationCount();

} // namespace quorvel
