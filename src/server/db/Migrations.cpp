#include "server/db/Migrations.h"

#include <array>
#include <string>

namespace quorvel::server::db {
namespace {

// Each step adds before it removes, so that an older instance still running beside a newer one keeps working. Append
// only: a step that has shipped is never changed.
constexpr std::array<std::string_view, 18> Steps{
    R"(
CREATE TABLE players (
    id TEXT PRIMARY KEY,
    entity TEXT NOT NULL UNIQUE,
    created BIGINT NOT NULL,
    last_login BIGINT NOT NULL DEFAULT 0,
    resident BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE devices (
    hash TEXT PRIMARY KEY,
    player TEXT NOT NULL REFERENCES players (id)
);
CREATE INDEX devices_by_player ON devices (player);
CREATE TABLE accounts (
    name TEXT PRIMARY KEY,
    password TEXT NOT NULL,
    player TEXT REFERENCES players (id),
    created BIGINT NOT NULL
);
CREATE TABLE identity_tokens (
    hash TEXT PRIMARY KEY,
    account TEXT NOT NULL REFERENCES accounts (name),
    expires BIGINT NOT NULL
);
CREATE TABLE sessions (
    hash TEXT PRIMARY KEY,
    player TEXT NOT NULL REFERENCES players (id),
    expires BIGINT NOT NULL
);
CREATE INDEX sessions_by_player ON sessions (player);
CREATE TABLE user_data (
    player TEXT NOT NULL REFERENCES players (id),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (player, key)
);
CREATE TABLE title_data (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL,
    by_operator BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE remote_values (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL,
    by_operator BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE statistics (
    player TEXT NOT NULL REFERENCES players (id),
    name TEXT NOT NULL,
    period TEXT NOT NULL,
    value BIGINT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (player, name, period)
);
CREATE INDEX statistics_by_board ON statistics (name, period, value);
CREATE TABLE write_ids (
    player TEXT NOT NULL,
    id TEXT NOT NULL,
    answer TEXT NOT NULL,
    created BIGINT NOT NULL,
    PRIMARY KEY (player, id)
);
CREATE INDEX write_ids_by_age ON write_ids (created);
CREATE TABLE changes (
    seq BIGINT PRIMARY KEY,
    at BIGINT NOT NULL,
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    body TEXT NOT NULL
);
CREATE TABLE feed_head (
    one BIGINT PRIMARY KEY,
    seq BIGINT NOT NULL
);
INSERT INTO feed_head (one, seq) VALUES (1, 0);
CREATE TABLE world (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)",
    R"(
CREATE TABLE residents (
    player TEXT PRIMARY KEY REFERENCES players (id),
    name TEXT NOT NULL,
    avatar BIGINT NOT NULL,
    tile BIGINT NOT NULL,
    background BIGINT NOT NULL,
    level BIGINT NOT NULL,
    brilliance BIGINT NOT NULL,
    pace BIGINT NOT NULL,
    seeded BIGINT NOT NULL
);
CREATE TABLE event_members (
    feature TEXT NOT NULL,
    occurrence TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players (id),
    joined BIGINT NOT NULL,
    starts BIGINT NOT NULL,
    ends BIGINT NOT NULL,
    released BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (feature, occurrence, player)
);
CREATE INDEX event_members_by_player ON event_members (feature, player, joined);
CREATE TABLE race_opponents (
    occurrence TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES players (id),
    slot BIGINT NOT NULL,
    opponent TEXT NOT NULL,
    PRIMARY KEY (occurrence, player, slot)
);
)",
    R"(
CREATE TABLE analytics_events (
    name TEXT PRIMARY KEY,
    count BIGINT NOT NULL
);
)",
    R"(
CREATE TABLE analytics_log (
    instance TEXT NOT NULL,
    id TEXT NOT NULL,
    name TEXT NOT NULL,
    parameters TEXT NOT NULL,
    client_time BIGINT NOT NULL,
    received BIGINT NOT NULL,
    position BIGINT NOT NULL,
    PRIMARY KEY (instance, id)
);
CREATE INDEX analytics_log_by_name ON analytics_log (name, received);
CREATE TABLE analytics_properties (
    instance TEXT NOT NULL,
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    updated BIGINT NOT NULL,
    PRIMARY KEY (instance, name)
);
CREATE TABLE registrations (
    device TEXT PRIMARY KEY,
    user_id TEXT NOT NULL UNIQUE,
    created BIGINT NOT NULL,
    last_seen BIGINT NOT NULL
);
CREATE TABLE feedback (
    id TEXT PRIMARY KEY,
    received BIGINT NOT NULL,
    body TEXT NOT NULL
);
CREATE INDEX feedback_by_time ON feedback (received);
)",
    R"(
CREATE TABLE purchases (
    player TEXT NOT NULL,
    purchase_id TEXT NOT NULL,
    order_id TEXT NOT NULL UNIQUE,
    product TEXT NOT NULL,
    cost BIGINT NOT NULL,
    consumable BIGINT NOT NULL,
    purchased BIGINT NOT NULL,
    PRIMARY KEY (player, purchase_id)
);
CREATE INDEX purchases_by_player ON purchases (player, consumable, purchased);
)",
    R"(
CREATE TABLE tournament_groups (
    occurrence TEXT NOT NULL,
    grp BIGINT NOT NULL,
    player TEXT NOT NULL REFERENCES players (id),
    placed BIGINT NOT NULL,
    PRIMARY KEY (occurrence, grp, player)
);
CREATE INDEX tournament_groups_by_player ON tournament_groups (occurrence, player);
)",
    R"(
CREATE TABLE leases (
    instance TEXT PRIMARY KEY,
    address TEXT NOT NULL,
    started BIGINT NOT NULL,
    expires BIGINT NOT NULL
);
CREATE INDEX statistics_by_period ON statistics (period);
)",
    R"(
ALTER TABLE write_ids ADD COLUMN operation TEXT NOT NULL DEFAULT '';
CREATE TABLE inbox_reads (
    player TEXT PRIMARY KEY REFERENCES players (id),
    version BIGINT NOT NULL,
    value TEXT
);
CREATE TABLE tournament_placements (
    occurrence TEXT PRIMARY KEY,
    placed BIGINT NOT NULL
);
)",
    // Who signed in to an account before, by the hash of the address: its owner, whom others' guesses never make wait.
    R"(
CREATE TABLE known_guessers (
    account TEXT NOT NULL,
    guesser TEXT NOT NULL,
    PRIMARY KEY (account, guesser)
);
)",
    // The backend groups that teams stand on: members by role, applications and data objects.
    R"(
CREATE TABLE player_groups (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    creator TEXT NOT NULL,
    created BIGINT NOT NULL,
    version BIGINT NOT NULL,
    world BIGINT NOT NULL DEFAULT 0
);
CREATE TABLE group_members (
    group_id TEXT NOT NULL REFERENCES player_groups (id),
    player TEXT NOT NULL,
    role TEXT NOT NULL,
    joined BIGINT NOT NULL,
    PRIMARY KEY (group_id, player)
);
CREATE INDEX group_members_by_player ON group_members (player);
CREATE TABLE group_applications (
    group_id TEXT NOT NULL REFERENCES player_groups (id),
    player TEXT NOT NULL,
    expires BIGINT NOT NULL,
    PRIMARY KEY (group_id, player)
);
CREATE INDEX group_applications_by_player ON group_applications (player);
CREATE TABLE group_objects (
    group_id TEXT NOT NULL REFERENCES player_groups (id),
    name TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (group_id, name)
);
)",
    // The realtime tree: its records, their index of sort keys, the counter of pushed keys and who set presence.
    R"(
CREATE TABLE tree_records (
    path TEXT PRIMARY KEY,
    parent TEXT NOT NULL,
    key TEXT NOT NULL,
    value TEXT NOT NULL
);
CREATE INDEX tree_records_by_parent ON tree_records (parent, key);
CREATE TABLE tree_index (
    parent TEXT NOT NULL,
    ordering TEXT NOT NULL,
    key TEXT NOT NULL,
    sort_kind BIGINT NOT NULL,
    sort_number DOUBLE PRECISION NOT NULL,
    sort_text TEXT NOT NULL,
    PRIMARY KEY (parent, ordering, key)
);
CREATE INDEX tree_index_in_order ON tree_index (parent, ordering, sort_kind, sort_number, sort_text, key);
CREATE TABLE tree_pushes (
    id BIGINT PRIMARY KEY,
    last_ms BIGINT NOT NULL,
    counter BIGINT NOT NULL
);
INSERT INTO tree_pushes (id, last_ms, counter) VALUES (1, 0, 0);
CREATE TABLE tree_presence (
    instance TEXT NOT NULL,
    connection TEXT NOT NULL,
    player TEXT NOT NULL,
    record TEXT NOT NULL,
    PRIMARY KEY (instance, connection, record)
);
)",
    // Sign-in guesses, shared by every instance and kept over a restart: each account's day of strangers' guesses,
    // and the wrong guesses of each of its guessers (by the hash of the address or device) with the wait they owe.
    R"(
CREATE TABLE guess_days (
    account TEXT PRIMARY KEY,
    started BIGINT NOT NULL,
    strangers BIGINT NOT NULL
);
CREATE TABLE guess_waits (
    account TEXT NOT NULL,
    guesser TEXT NOT NULL,
    wrong BIGINT NOT NULL,
    waits_until BIGINT NOT NULL,
    last BIGINT NOT NULL,
    PRIMARY KEY (account, guesser)
);
CREATE INDEX guess_waits_by_last ON guess_waits (last);
)",
    // The tree's queries by key read the records' own index, so the index keeps no rows for them.
    R"(
DELETE FROM tree_index WHERE ordering = '$key';
)",
    // Whole numbers beyond 2^53 keep their order in the tree's index: beside the double, the number exactly. The rows
    // written before take it from their double, which orders them as it did, until their records are written again.
    R"(
ALTER TABLE tree_index ADD COLUMN sort_whole BIGINT NOT NULL DEFAULT 0;
UPDATE tree_index SET sort_whole = CAST(sort_number AS BIGINT) WHERE sort_kind = 2 AND CASE WHEN abs(sort_number) < 9.2e18 THEN sort_number = CAST(CAST(sort_number AS BIGINT) AS DOUBLE PRECISION) ELSE 0 = 1 END;
DROP INDEX tree_index_in_order;
CREATE INDEX tree_index_in_order ON tree_index (parent, ordering, sort_kind, sort_number, sort_whole, sort_text, key);
)",
    // Whether a player is present in a record through another connection is asked by record and player.
    R"(
CREATE INDEX tree_presence_by_record ON tree_presence (record, player);
)",
    // The fence of the instances' writes (Leases.h): the world's epoch, which a restore raises, and the epoch that each
    // lease was taken under. The epoch is a key of the lease, so that taking a lease over waits for the writes that
    // hold the lease's key lock.
    R"(
INSERT INTO world (key, value) VALUES ('epoch', '1');
ALTER TABLE leases ADD COLUMN epoch BIGINT NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX leases_by_epoch ON leases (instance, epoch);
)",
    // The backend groups that each player made on each day of the server's calendar, which bound how many they make.
    R"(
CREATE TABLE groups_made (
    player TEXT NOT NULL,
    day BIGINT NOT NULL,
    made BIGINT NOT NULL,
    PRIMARY KEY (player, day)
);
)",
    // The tree's records are compressed, on PostgreSQL, with the faster of its methods where it has it (below).
    "",
};

/// What a step adds on PostgreSQL alone, after its shared script, by the step's number.
struct PostgresStep {
    int step;
    std::string_view script;
};

// Every commit that appends to the change table wakes the instances' feeds. The notification is sent at commit, so a
// feed that it wakes finds the change there.
constexpr std::array<PostgresStep, 4> PostgresSteps{{
    {7, R"(
CREATE FUNCTION changes_notify() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_notify('changes', ''); RETURN NULL; END $$;
CREATE TRIGGER changes_notify AFTER INSERT ON changes FOR EACH STATEMENT EXECUTE FUNCTION changes_notify();
)"},
    // The tree's paths, keys and sort texts compare by code point, as SQLite's binary order does.
    {11, R"(
ALTER TABLE tree_records ALTER COLUMN path TYPE TEXT COLLATE "C", ALTER COLUMN parent TYPE TEXT COLLATE "C", ALTER COLUMN key TYPE TEXT COLLATE "C";
ALTER TABLE tree_index ALTER COLUMN parent TYPE TEXT COLLATE "C", ALTER COLUMN ordering TYPE TEXT COLLATE "C", ALTER COLUMN key TYPE TEXT COLLATE "C", ALTER COLUMN sort_text TYPE TEXT COLLATE "C";
)"},
    // A batch's check of its lease, which fails the batch, and so passes over its commit, unless the lease holds.
    {16, R"(
CREATE FUNCTION lease_holds(holder TEXT, generation BIGINT) RETURNS BIGINT LANGUAGE plpgsql AS $$ BEGIN PERFORM 1 FROM leases WHERE instance = holder AND epoch = generation AND epoch = (SELECT CAST(value AS BIGINT) FROM world WHERE key = 'epoch') FOR KEY SHARE; IF NOT FOUND THEN RAISE EXCEPTION 'the lease of instance % was taken over, or the world restored', holder USING ERRCODE = 'QV001'; END IF; RETURN generation; END $$;
)"},
    // A record is written whole, and compressed as it is written: the default method took more of a write into a
    // large record than all else. The records written before keep theirs until they are written again.
    {18, R"(
DO $$ BEGIN ALTER TABLE tree_records ALTER COLUMN value SET COMPRESSION lz4; EXCEPTION WHEN feature_not_supported THEN NULL; END $$;
)"},
}};

constexpr std::string_view MigrationJob = "migrations";

/// Runs a script of statements separated by ";" at line ends.
Status RunScript(Transaction& transaction, std::string_view script)
{
    while (!script.empty()) {
        const std::size_t end = script.find(";\n");
        const std::string_view statement = script.substr(0, end);
        if (statement.find_first_not_of(" \n") != std::string_view::npos) {
            if (Result<Rows> done = transaction.Run(statement); !done)
                return Error{done.Message()};
        }
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 2);
    }
    return {};
}

Result<int> ReadSchema(Transaction& transaction)
{
    if (Result<Rows> made = transaction.Run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        !made)
        return Error{made.Message()};
    const Result<std::optional<Row>> row = transaction.RunOne("SELECT MAX(version) FROM schema_version");
    if (!row)
        return Error{row.Message()};
    return *row && !(*row)->IsNull(0) ? static_cast<int>((*row)->Int(0)) : 0;
}

Status RefuseNewer(int schema)
{
    if (schema <= LatestSchema())
        return {};
    return Error{"The database has schema " + std::to_string(schema) + ", newer than this quorvel-server knows (" +
                 std::to_string(LatestSchema()) + "): run a newer one"};
}

} // namespace

int LatestSchema()
{
    return static_cast<int>(Steps.size());
}

Result<int> SchemaOf(Database& database)
{
    int schema = 0;
    // Under the migrations' lock, as it may make the table of versions.
    const Status read = database.WriteAlone(MigrationJob, [&](Transaction& transaction) -> Status {
        Result<int> found = ReadSchema(transaction);
        if (!found)
            return Error{found.Message()};
        schema = *found;
        return {};
    });
    return read ? Result<int>(schema) : Error{read.Message()};
}

Status Migrate(Database& database)
{
    for (;;) {
        bool finished = false;
        const Status step = database.WriteAlone(MigrationJob, [&](Transaction& transaction) -> Status {
            const Result<int> schema = ReadSchema(transaction);
            if (!schema)
                return Error{schema.Message()};
            if (Status newer = RefuseNewer(*schema); !newer)
                return newer;
            finished = *schema == LatestSchema();
            if (finished)
                return {};
            if (Status ran = RunScript(transaction, Steps.at(*schema)); !ran)
                return Error{"Migration " + std::to_string(*schema + 1) + " failed: " + ran.Message()};
            for (const PostgresStep& extra : PostgresSteps) {
                if (extra.step != *schema + 1 || database.GetKind() != Kind::Postgres)
                    continue;
                if (Status ran = RunScript(transaction, extra.script); !ran)
                    return Error{"Migration " + std::to_string(*schema + 1) + " failed: " + ran.Message()};
            }
            const Result<Rows> noted = transaction.Run("INSERT INTO schema_version (version) VALUES (?)",
                                                       {static_cast<std::int64_t>(*schema + 1)});
            return noted ? Status{} : Error{noted.Message()};
        });
        if (!step || finished)
            return step;
    }
}

} // namespace quorvel::server::db
