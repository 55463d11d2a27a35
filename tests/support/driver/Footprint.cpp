/*
 * Takes the resident size from the kernel and the heap's use from the allocator, and words both in
 * MiB.
 */
#include "support/driver/Footprint.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace quorvel {

namespace {

double MiB(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024 * 1024);
}

} // namespace

Footprint Footprint::Now()
{
    // The second field is the resident size, in pages.
    std::size_t pages = 0;
    // Skips the first field up to its space; pages stays 0 when the file cannot be read.
    std::ifstream("/proc/self/statm").ignore(64, ' ') >> pages;
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that the allocator maps on their own are not part of uordblks, so hblkhd is added.
    return {.ResidentBytes = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)),
            .HeapInUseBytes = heap.uordblks + heap.hblkhd};
}

std::string Footprint::Describe() const
{
    return fmt::format("resident {:.1f} MiB, heap {:.1f} MiB", MiB(ResidentBytes), MiB(HeapInUseBytes));
}

} // namespace quorvel
