#pragma once

#include "server/db/Sql.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Each serving instance holds a lease row, renewed while it runs, so that the others know who is alive: jobs that
// belong to a dead instance (its players' presence) are taken over once its lease lapses, and a restore refuses while
// any lease is live. Leases count real time, never a pinned calendar.
//
// A lease is also the fence of its instance's writes. It is taken under the world's epoch (the `world` row), which a
// restore raises, and every write checks first, in its own transaction, that its instance's lease is still there
// under that epoch: one taken over by another instance once it lapsed (its epoch cleared), or from before a restore,
// refuses every write of its instance, which then stops and starts again on the world as it is. On PostgreSQL the
// check holds the lease row's key lock to the commit, so that a takeover or a restore waits for the writes that passed
// it, and sees them.

namespace quorvel::server::db {

/// How long a lease lasts, and how often its holder renews it: a holder that misses a renewal still holds it. What an
/// instance left behind is taken over within a lease and one look of the others (LapsedLook), so that a frozen
/// instance's players are offline within 10 s of the freeze.
inline constexpr std::chrono::milliseconds LeaseLife{8'000};
inline constexpr std::chrono::milliseconds LeaseRenewal{2'000};
/// How often the others look for lapsed leases.
inline constexpr std::chrono::milliseconds LapsedLook{1'000};
static_assert(LeaseLife + LapsedLook < std::chrono::seconds(10));
/// The same for an instance that is the only one its database will ever have (the world in the game): no one else
/// needs to know that it is alive, so it writes its lease rarely, and each write costs the feed's reads of the log that
/// it grew. The lease is still held, for the instance's own presence and so that a restore waits for it.
inline constexpr std::chrono::milliseconds AloneLeaseLife{150'000};
inline constexpr std::chrono::milliseconds AloneLeaseRenewal{60'000};
static_assert(AloneLeaseRenewal * 2 < AloneLeaseLife);

struct Lease {
    /// The instance's own random id, new at each start.
    std::string instance;
    /// Which machine and process it is, for the operator: "HOST, pid N"; may be empty.
    std::string address;
    /// Real milliseconds since 1970.
    std::int64_t started = 0;
    std::int64_t expires = 0;
    /// The world's epoch that it was taken under: its generation. 0 once another instance took it over.
    std::int64_t epoch = 0;
};

/// Takes a new lease for `lease.instance` until `now` + `life`, under the world's epoch, which it sets in `lease`.
Status TakeLease(Transaction& transaction, Lease& lease, std::int64_t now, std::chrono::milliseconds life = LeaseLife);
/// Renews the lease until `now` + `life`: false when it is no longer the instance's (taken over, or restored past).
Result<bool> RenewLease(Transaction& transaction, const Lease& lease, std::int64_t now,
                        std::chrono::milliseconds life = LeaseLife);
/// Whether the lease is still the instance's; on PostgreSQL its row's key is locked until the commit.
Result<bool> LeaseHolds(Transaction& transaction, Kind kind, std::string_view instance, std::int64_t epoch);
/// The statement that fails with FencedState unless the lease holds, locking it as LeaseHolds does: for a PostgreSQL
/// batch, whose statements go out before any answer is read, so that the batch's commit never runs after it fails.
inline constexpr std::string_view FailUnlessLeaseHolds = "SELECT lease_holds(?, ?)";
inline constexpr std::string_view FencedState = "QV001";
/// Takes over the leases of the instances other than `own` that lapsed by `now`: from then on they fence their
/// instances' writes.
Status TakeOverLapsedLeases(Transaction& transaction, std::int64_t now, std::string_view own);
/// What a write of a fenced instance fails with.
std::string FencedMessage(std::string_view instance);
/// Gives the lease up, at a clean stop.
Status DropLease(Transaction& transaction, std::string_view instance);
/// The instances whose leases hold at `now`, the oldest first.
Result<std::vector<Lease>> LiveInstances(Transaction& transaction, std::int64_t now);
/// Removes the leases that lapsed before `before`.
Status ForgetLapsedLeases(Transaction& transaction, std::int64_t before);

/// The instances whose leases hold at `now`, read in a transaction of its own.
Result<std::vector<Lease>> LiveInstances(Database& database, std::int64_t now);

/// The name that `instance`'s connections give PostgreSQL (their application_name), so that the others can find them.
std::string SessionName(std::string_view instance);
/// Ends the PostgreSQL sessions of the instances other than `own` whose leases lapsed before `now`: one frozen inside a
/// transaction holds its row locks, and the database ends no session whose socket stays open, so the writes of those
/// alive would wait behind it for ever. Its commit fails once it thaws, and it takes its lease again. An instance never
/// ends its own: thawed, it finds its own lease lapsed, and ending its sessions would end the renewal that takes it
/// again. Nothing to do on SQLite. Runs in a read of its own, apart from the writes that may be waiting.
Status EndLapsedSessions(Database& database, std::int64_t now, std::string_view own);

} // namespace quorvel::server::db
