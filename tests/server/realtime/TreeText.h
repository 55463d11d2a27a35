#pragma once

#include "engine/data/Json.h"
#include "server/db/Sql.h"
#include "server/realtime/Store.h"
#include "wire/Realtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

// Paths and values of the realtime tree as the tests write them.

namespace quorvel::server {

/// A path that the test knows to be well formed.
inline wire::realtime::Path At(std::string_view text)
{
    return *wire::realtime::Path::Parse(text);
}

/// The JSON value that `text` writes; null, the test failing, when it writes none.
inline Json Parsed(std::string_view text)
{
    Result<Json> value = Json::Parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : Json();
}

/// Writes `sets` in the transaction as a rule that allows everything would let a player, each record written with its
/// change in the change table; the store's refusal otherwise.
inline Status WriteRecords(db::Transaction& transaction, db::Kind kind,
                           std::span<const std::pair<wire::realtime::Path, Json>> sets, std::int64_t now)
{
    realtime::Store store(transaction, kind);
    Outcome<std::vector<realtime::RecordChange>> changes = store.Write(sets, {}, now);
    if (!changes)
        return Error{changes.Fault().Message};
    for (const realtime::RecordChange& change : *changes)
        transaction.Append({.kind = std::string(realtime::ChangeKind),
                            .subject = realtime::SubjectOf(*change.record.Parent()),
                            .body = realtime::BodyOf(change),
                            .at = now});
    return {};
}

} // namespace quorvel::server
