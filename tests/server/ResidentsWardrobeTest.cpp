/*
 * Checks that residents wear only items the catalogue has, both in a newly seeded world and in one
 * that already holds a resident with other numbers. The catalogue's sizes are read from the same
 * resource lists by Items, so the bounds follow the content and are not written into the test. The
 * check runs once on the fresh world, then again after a row is added and the server restarted on
 * the same database.
 */
#include "engine/data/Json.h"
#include "engine/storage/Resources.h"
#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/boards/Boards.h"
#include "server/db/Accounts.h"
#include "server/db/Residents.h"

namespace quorvel::server {
namespace {

// The number of entries in a decoration list. A list that cannot be parsed counts as 0, and no
// worn item then passes the range check.
std::int64_t Items(std::string_view list)
{
    const Result<Json> json = Json::Parse(Resources::LoadText(list).value_or(""));
    return json ? std::int64_t((*json)["DecorJsonData"].AsArray()->size()) : 0;
}

class ResidentsWardrobeTest : public ServerTest {
protected:
    // Asked for explicitly, because StartServer turns a number left at its default into no
    // residents.
    ServerOptions Options() override { return {.residents = 40}; }

    void ExpectAllDressedFromTheCatalogue()
    {
        const std::int64_t avatars = Items("JsonConfig/AvatarDataConfig");
        const std::int64_t tiles = Items("JsonConfig/TileDataConfig");
        const std::int64_t backgrounds = Items("JsonConfig/BGDataConfig");
        // With a single avatar the last check, that at least two are worn, could not hold.
        ASSERT_GT(avatars, 1);
        std::set<std::int64_t> worn;
        for (const world::Resident& resident : server->GetContext().boards->Residents()) {
            // Item numbers are positions counted from 0, so a list of 10 allows 0 to 9.
            const db::ResidentRow& row = resident.Row();
            EXPECT_TRUE(row.avatar >= 0 && row.avatar < avatars) << row.name << " wears avatar " << row.avatar;
            EXPECT_TRUE(row.tile >= 0 && row.tile < tiles) << row.name << " wears tile " << row.tile;
            EXPECT_TRUE(row.background >= 0 && row.background < backgrounds) << row.name << " " << row.background;
            worn.insert(row.avatar);
        }
        EXPECT_GT(worn.size(), 1U) << "the residents do not all look alike";
    }
};

QUORVEL_ON_BOTH_KINDS(ResidentsWardrobeTest);

TEST_P(ResidentsWardrobeTest, ResidentsWearItemsOfTheCatalogueAlsoInAWorldMadeBefore)
{
    ExpectAllDressedFromTheCatalogue();

    // A world seeded when the catalogue was longer.
    const Status added = server->GetContext().database->Write([&](db::Transaction& transaction) -> Status {
        // The player comes first, since the resident's row carries the id made here.
        const Result<db::PlayerRow> made = db::CreatePlayer(transaction, clock->Now(), true);
        if (!made)
            return Error{made.Message()};
        return db::InsertResident(transaction, {.player = made->id,
                                                .name = "Oldtimer",
                                                .avatar = 12,
                                                .tile = 40,
                                                .background = 77,
                                                .level = 3,
                                                .seeded = clock->Now()});
    });
    ASSERT_TRUE(added) << added.Message();
    // Restarts on the same database, whose address the fixture keeps, so the added resident is
    // read as part of an existing world.
    StartServer(Options());
    // 40 seeded at the first start and the one added: the restart must not seed again.
    ASSERT_EQ(server->GetContext().boards->Residents().size(), 41U);
    ExpectAllDressedFromTheCatalogue();
}

} // namespace
} // namespace quorvel::server
