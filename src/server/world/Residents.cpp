#include "server/world/Residents.h"

#include "server/Context.h"
#include "server/db/Accounts.h"

namespace quorvel::server::world {

Status SeedResidents(Context& context, int count)
{
    return context.database->Write([&](db::Transaction& transaction) -> Status {
        const Result<std::optional<db::Row>> seeded =
            transaction.RunOne("SELECT value FROM world WHERE key = 'residents_seeded'");
        if (!seeded)
            return Error{seeded.Message()};
        if (*seeded)
            return {};
        const std::int64_t now = context.clock->Now();
        for (int index = 0; index < count; ++index) {
            if (const Result<db::PlayerRow> made = db::CreatePlayer(transaction, now, true); !made)
                return Error{made.Message()};
        }
        const Result<db::Rows> marked =
            transaction.Run("INSERT INTO world (key, value) VALUES ('residents_seeded', ?)", {std::to_string(count)});
        return marked ? Status{} : Error{marked.Message()};
    });
}

} // namespace quorvel::server::world
