#pragma once

#include <cstddef>
#include <string>

namespace quorvel {

/// How much memory this process holds. A leak shows as heap in use that grows with the levels played; resident memory
/// also counts what the allocator keeps for reuse. Under the address sanitizer the heap reads as zero.
struct Footprint {
    std::size_t ResidentBytes = 0;
    std::size_t HeapInUseBytes = 0;

    static Footprint Now();
    /// "resident 41 MiB, heap 12.3 MiB", as the soak reads it.
    std::string Describe() const;
};

} // namespace quorvel
