#pragma once

#include <cstddef>

namespace quorvel {

/// How often this thread has taken memory from the heap.
std::size_t AllocationCount();

} // namespace quorvel
