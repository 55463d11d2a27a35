#include "engine/render/Allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t allocations = 0;
}

// Replacing operator new would blind the address sanitizer to a mismatched delete, so there its own hook counts.
#if __has_feature(address_sanitizer)

extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t)
{
    ++allocations;
}

#else

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

#endif

std::size_t quorvel::AllocationCount()
{
    return allocations;
}
