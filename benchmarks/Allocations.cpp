#include "Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The program's own operator new, counting its calls. The other forms of new and delete end in these.

namespace {

std::atomic<std::size_t> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

namespace quorvel {

std::size_t AllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

} // namespace quorvel
