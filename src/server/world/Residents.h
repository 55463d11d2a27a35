#pragma once

#include "engine/core/Result.h"
#include "server/db/Residents.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::server {
struct Context;
}

namespace quorvel::server::world {

/// Seeds a new world once with `count` simulated players, who never log in and never write. A world that has been
/// seeded before is left as it is, whatever the count.
Status SeedResidents(Context& context, int count);

/// A simulated player. Its figures are reckoned from the server's clock, so every instance sees the same ones
/// without anything being written: each day from its seeding it wins `pace` levels.
class Resident {
public:
    static constexpr std::int64_t Day = 24 * 3600 * 1000;
    /// Brilliance that a level won brings a resident.
    static constexpr std::int64_t BrilliancePerLevel = 12;

    explicit Resident(db::ResidentRow row) : row(std::move(row)) {}

    const std::string& Player() const { return row.player; }
    const db::ResidentRow& Row() const { return row; }

    std::int64_t Level(std::int64_t now) const;
    std::int64_t Brilliance(std::int64_t now) const;
    /// What was won from `since` to `now`.
    std::int64_t BrillianceBetween(std::int64_t since, std::int64_t now) const;
    /// When the figures last moved, at or before `now`.
    std::int64_t MovedAt(std::int64_t now) const;
    /// Points of an event from `start` to `now`: a share of the levels won in it, which differs per resident.
    std::int64_t EventPoints(std::int64_t start, std::int64_t now, std::int64_t pointsPerLevel) const;

private:
    /// Whole days from the seeding, also before it.
    std::int64_t DaysAt(std::int64_t now) const;

    db::ResidentRow row;
};

Result<std::vector<Resident>> ReadResidents(db::Database& database);

} // namespace quorvel::server::world
