/*
 * Fills a new world with simulated players and reckons their progress from the clock.
 * SeedResidents draws them from one fixed random sequence, with names that pass the filter, and
 * marks the world as seeded in the same transaction. ReadResidents later fits the stored rows to
 * the installed catalogue and wraps them as Resident objects. Their levels, brilliance and event
 * points then follow from the stored start values, the pace and the time handed in.
 */
#include "server/world/Residents.h"

#include "engine/data/Json.h"
#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/db/Accounts.h"
#include "wire/NameFilter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace quorvel::server::world {
namespace {

constexpr std::array<std::string_view, 24> Starts{"Al", "Be", "Cor", "Da", "El", "Fi",  "Ga", "Ha",
                                                  "Is", "Jo", "Ka",  "Li", "Ma", "No",  "Ol", "Pe",
                                                  "Ra", "Sa", "Te",  "Ul", "Vi", "Wen", "Yu", "Zo"};
constexpr std::array<std::string_view, 16> Middles{"ra", "li", "na", "ve", "do", "mi", "ro", "sa",
                                                   "te", "ni", "la", "ko", "ri", "me", "lo", "da"};
constexpr std::array<std::string_view, 12> Ends{"", "n", "s", "a", "o", "el", "ia", "us", "en", "y", "ar", "ie"};

/// How many items each decoration group has in the installed catalogue, which the game's lists share: an item's id is
/// its place in its list. Item 0 of each always exists, so a missing list still gives one.
struct Wardrobe {
    std::int64_t avatars = 1;
    std::int64_t tiles = 1;
    std::int64_t backgrounds = 1;
};

// A list that is missing, unreadable, of another shape or empty counts as 1. The result is used as
// a divisor for the random draws and in Dressed, so it must not be 0.
std::int64_t CountItems(std::string_view list)
{
    const std::optional<std::string> text = Resources::LoadText(list);
    const Result<Json> json = text ? Json::Parse(*text) : Result<Json>(Error{"missing"});
    const Json::Array* array = json && json->AsObject() ? (*json)["DecorJsonData"].AsArray() : nullptr;
    return array && !array->empty() ? std::int64_t(array->size()) : 1;
}

const Wardrobe& Catalogue()
{
    // Counted on the first call and kept while the process runs, so a catalogue that changes later
    // is not noticed.
    static const Wardrobe wardrobe{.avatars = CountItems("JsonConfig/AvatarDataConfig"),
                                   .tiles = CountItems("JsonConfig/TileDataConfig"),
                                   .backgrounds = CountItems("JsonConfig/BGDataConfig")};
    return wardrobe;
}

/// A world seeded with a catalogue of other lengths wears what this one has.
db::ResidentRow Dressed(db::ResidentRow row, const Wardrobe& wardrobe)
{
    // With 50 items, id 57 becomes 7 and id 12 stays 12; a negative id becomes 0.
    const auto within = [](std::int64_t id, std::int64_t count) { return id >= 0 ? id % count : 0; };
    row.avatar = within(row.avatar, wardrobe.avatars);
    row.tile = within(row.tile, wardrobe.tiles);
    row.background = within(row.background, wardrobe.backgrounds);
    return row;
}

std::string MakeName(std::mt19937_64& random, const wire::NameOffensive& filter)
{
    // Draws again until the filter lets a name pass. Each refused name uses up random numbers, so
    // another word list can change the residents that follow. Names are not checked against one
    // another, so two residents may share one.
    for (;;) {
        const auto pick = [&](const auto& list) { return list[random() % list.size()]; };
        std::string name = std::string(pick(Starts)) + std::string(pick(Middles)) + std::string(pick(Ends));
        // About one name in three ends in a number from 0 to 99, such as Corlin7.
        if (random() % 3 == 0)
            name += fmt::format("{}", random() % 100);
        if (!filter.IsContainsNameOffensive(name))
            return name;
    }
}

/// The same on every machine, unlike std::hash.
std::uint64_t Fnv(std::string_view text)
{
    // The start value and the multiplier are those of 64-bit FNV-1a. The cast to unsigned char
    // matters, since plain char is signed on some platforms and bytes above 127 would then hash
    // differently.
    std::uint64_t hash = 14'695'981'039'346'656'037ULL;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1'099'511'628'211ULL;
    return hash;
}

std::int64_t FloorDivide(std::int64_t a, std::int64_t b)
{
    // C++ division cuts towards zero, so a negative quotient with a remainder goes one lower: -1
    // by 10 gives -1, while -10 by 10 stays -1.
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

} // namespace

Status SeedResidents(Context& context, int count)
{
    // The filter must be loaded into the context before this call.
    const wire::NameOffensive& filter = *context.names;
    // Under the job's lock, so that two instances starting on a new world seed it once.
    return context.database->WriteAlone("residents", [&](db::Transaction& transaction) -> Status {
        const Result<std::optional<db::Row>> seeded =
            transaction.RunOne("SELECT value FROM world WHERE key = 'residents_seeded'");
        if (!seeded)
            return Error{seeded.Message()};
        // The row's presence alone decides; the count it holds is not compared with `count`.
        if (*seeded)
            return {};
        const std::int64_t now = context.clock->Now();
        const Wardrobe& wardrobe = Catalogue();
        // The same world each time, so that seeded runs repeat.
        std::mt19937_64 random{20'270'101};
        for (int index = 0; index < count; ++index) {
            const Result<db::PlayerRow> made = db::CreatePlayer(transaction, now, true);
            if (!made)
                return Error{made.Message()};
            // Most residents are early in the game, a few far on.
            const double far = std::pow(double(random() % 1000) / 1000.0, 2.0);
            // Squaring pulls the draws down: 500 of 1000 gives 0.25 and level 226, and the highest
            // draw, 999, gives level 899.
            const std::int64_t level = 1 + std::int64_t(far * 900);
            // The fields are set in this order and share one random sequence, so a draw added or
            // moved here changes every later resident. Level 226 starts with 2712 to 2751
            // brilliance, and the pace is 1 to 8 levels a day.
            const db::ResidentRow row{.player = made->id,
                                      .name = MakeName(random, filter),
                                      .avatar = std::int64_t(random() % std::uint64_t(wardrobe.avatars)),
                                      .tile = std::int64_t(random() % std::uint64_t(wardrobe.tiles)),
                                      .background = std::int64_t(random() % std::uint64_t(wardrobe.backgrounds)),
                                      .level = level,
                                      .brilliance = level * Resident::BrilliancePerLevel + std::int64_t(random() % 40),
                                      .pace = std::int64_t(1 + random() % 8),
                                      .seeded = now};
            if (Status inserted = db::InsertResident(transaction, row); !inserted)
                return inserted;
        }
        const Result<db::Rows> marked =
            transaction.Run("INSERT INTO world (key, value) VALUES ('residents_seeded', ?)", {std::to_string(count)});
        return marked ? Status{} : Error{marked.Message()};
    });
}

std::int64_t Resident::DaysAt(std::int64_t now) const
{
    // Rounding down makes the millisecond before the seeding day -1. Cutting towards zero would
    // make day 0 last two days.
    return FloorDivide(now - row.seeded, Day);
}

std::int64_t Resident::Level(std::int64_t now) const
{
    // Level 5 at pace 2 is 11 after three days. The lower bound serves times before the seeding,
    // where the days count backwards.
    return std::max<std::int64_t>(1, row.level + DaysAt(now) * row.pace);
}

std::int64_t Resident::Brilliance(std::int64_t now) const
{
    return std::max<std::int64_t>(0, row.brilliance + DaysAt(now) * row.pace * BrilliancePerLevel);
}

std::int64_t Resident::BrillianceBetween(std::int64_t since, std::int64_t now) const
{
    // Both figures move in whole days, so two moments within the same day of a resident give 0, as
    // does a `since` after `now`.
    return std::max<std::int64_t>(0, Brilliance(now) - Brilliance(since));
}

std::int64_t Resident::MovedAt(std::int64_t now) const
{
    // Days run from the seeding's time of day, not from midnight.
    return row.seeded + DaysAt(now) * Day;
}

std::int64_t Resident::EventPoints(std::int64_t start, std::int64_t now, std::int64_t pointsPerLevel) const
{
    if (now <= start)
        return 0;
    // Hours rather than days, so that a race of a day moves too; a resident plays on about one hour in three.
    const std::int64_t hours = (now - start) / (3600 * 1000);
    // Taken from the player's id, so a resident keeps the same share of 1 to 3 in each event and
    // on each instance.
    const std::int64_t share = 1 + std::int64_t(Fnv(row.player) % 3);
    // Dividing last loses less to rounding: 10 hours at pace 4, share 2 and 12 points a level make
    // 960 / 24 = 40 points.
    return hours * row.pace * share * pointsPerLevel / 24;
}

Result<std::vector<Resident>> ReadResidents(db::Database& database)
{
    std::vector<Resident> residents;
    const Status read = database.Read([&](db::Transaction& transaction) -> Status {
        Result<std::vector<db::ResidentRow>> rows = db::ReadResidents(transaction);
        if (!rows)
            return Error{rows.Message()};
        // Only the copies handed out are fitted to the catalogue; the stored rows keep their ids.
        for (const db::ResidentRow& row : *rows)
            residents.emplace_back(Dressed(row, Catalogue()));
        return {};
    });
    return read ? Result<std::vector<Resident>>(std::move(residents)) : Error{read.Message()};
}

} // namespace quorvel::server::world
