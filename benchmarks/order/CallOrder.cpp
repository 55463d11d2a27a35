// Records the order in which a program's functions are first called, for scripts/order-code. It is linked into a
// build whose every file is compiled with -finstrument-functions-after-inlining, and is itself compiled without it:
// the compiler then calls the hook below on entry to every function that was not inlined.
//
// With QUORVEL_CALL_ORDER=FILE set, the functions first called in the first QUORVEL_CALL_ORDER_SECONDS (20 unless
// told) are written to FILE, one a line, in the order of their first calls, as hexadecimal offsets from where the
// program is loaded. The hook takes no lock and allocates nothing, so that it may run on any thread, at any time.

#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Enough for every function of the game, with the table at most half full.
constexpr std::size_t Slots = std::size_t{1} << 21;

std::atomic<std::uintptr_t> seen[Slots];
std::uintptr_t firstCalls[Slots];
std::atomic<std::size_t> calls;
std::uintptr_t loadedAt;

[[gnu::no_instrument_function]] int NoteLoadAddress(dl_phdr_info* info, std::size_t, void*)
{
    // The first object that the loader lists is the program itself.
    loadedAt = info->dlpi_addr;
    return 1;
}

[[gnu::no_instrument_function]] void WriteAfter(unsigned seconds, const char* path)
{
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        std::perror(path);
        return;
    }
    const std::size_t count = std::min(calls.load(std::memory_order_acquire), Slots);
    for (std::size_t i = 0; i < count; ++i) {
        // A slot taken whose address is not written yet holds 0.
        if (firstCalls[i] != 0) {
            std::fprintf(file, "%jx\n", static_cast<std::uintmax_t>(firstCalls[i] - loadedAt));
        }
    }
    std::fclose(file);
}

[[gnu::no_instrument_function, gnu::constructor]] void Start()
{
    dl_iterate_phdr(NoteLoadAddress, nullptr);
    const char* path = std::getenv("QUORVEL_CALL_ORDER");
    if (path == nullptr) {
        return;
    }
    const char* seconds = std::getenv("QUORVEL_CALL_ORDER_SECONDS");
    std::thread(WriteAfter, seconds != nullptr ? static_cast<unsigned>(std::atoi(seconds)) : 20U, path).detach();
}

} // namespace

extern "C" {

[[gnu::no_instrument_function]] void __cyg_profile_func_enter(void* function, void*)
{
    const auto address = reinterpret_cast<std::uintptr_t>(function);
    std::size_t slot = (address * 0x9E3779B97F4A7C15ULL) >> 43 & (Slots - 1);
    for (;;) {
        std::uintptr_t found = seen[slot].load(std::memory_order_relaxed);
        if (found == address) {
            return;
        }
        if (found == 0) {
            if (seen[slot].compare_exchange_strong(found, address, std::memory_order_relaxed)) {
                const std::size_t index = calls.fetch_add(1, std::memory_order_acq_rel);
                if (index < Slots) {
                    firstCalls[index] = address;
                }
                return;
            }
            if (found == address) {
                return;
            }
        }
        slot = (slot + 1) & (Slots - 1);
    }
}

[[gnu::no_instrument_function]] void __cyg_profile_func_exit(void*, void*) {}
}
