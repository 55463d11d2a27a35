/*
 * Fills the table of libpq's functions once, by looking each up by name in the library opened at
 * run time. A failure is kept like a success: later callers get the same result, with no second
 * try.
 */
#include "server/db/Libpq.h"

#include <dlfcn.h>
#include <fmt/format.h>

namespace quorvel::server::db {

const Libpq& Pq()
{
    static const Libpq loaded = [] {
        constexpr auto Library = "libpq.so.5";
        Libpq pq;
        // Never closed, as the pointers taken from it must stay valid.
        void* library = dlopen(Library, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            pq.failure =
                fmt::format("PostgreSQL's client library ({}) cannot be loaded: {}", Library, why ? why : "no reason");
            return pq;
        }
// The `return` leaves the lambda at the first name not found, so the pointers after it stay null.
#define QUORVEL_LIBPQ_RESOLVE(name)                                                                                    \
    pq.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                                              \
    if (!pq.name) {                                                                                                    \
        pq.failure = fmt::format("PostgreSQL's client library ({}) has no {}", Library, #name);                        \
        return pq;                                                                                                     \
    }
        QUORVEL_LIBPQ_FUNCTIONS(QUORVEL_LIBPQ_RESOLVE)
#undef QUORVEL_LIBPQ_RESOLVE
        return pq;
    }();
    return loaded;
}

} // namespace quorvel::server::db
