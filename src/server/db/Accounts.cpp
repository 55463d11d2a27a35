/*
 * Keeps players and what leads to them (devices, sessions, accounts, identity tokens) and the
 * record of guesses at accounts, as SQL run in the caller's transaction. Nothing here commits, so
 * several calls can stand or fall together. Lookups tell three results apart: an Error when the
 * statement failed, an empty optional when no row matched, and the value. Inserts that may clash
 * use ON CONFLICT with RETURNING, so that a clash comes back as no row instead of a failure.
 * Tokens and devices arrive already hashed, and times are the caller's, in milliseconds.
 */
#include "server/db/Accounts.h"

#include "server/secrets/Secrets.h"

namespace quorvel::server::db {
namespace {

// Passes on the first column of a one-row query, for the lookups that want a single text. A failed
// query stays an Error, so that a database fault is not taken for a row that is not there.
Result<std::optional<std::string>> FirstText(Result<std::optional<Row>> row)
{
    if (!row)
        return Error{row.Message()};
    return *row ? std::optional((*row)->Text(0)) : std::nullopt;
}

// Reads the columns by position, so every SELECT whose rows come here must list them in the order
// of PlayerColumns. A column added in the middle of that list shifts the numbers here and must be
// added to FindPlayerOfDevice too, which spells the list out.
PlayerRow ToPlayer(const Row& row)
{
    return {.id = row.Text(0),
            .entity = row.Text(1),
            .created = row.Int(2),
            .lastLogin = row.Int(3),
            .resident = row.Int(4) != 0};
}

// Shared by FindPlayer and ListPlayers; the order is the one that ToPlayer counts on.
constexpr std::string_view PlayerColumns = "id, entity, created, last_login, resident";

} // namespace

Result<std::optional<PlayerRow>> FindPlayer(Transaction& transaction, std::string_view id)
{
    const auto row = transaction.RunOne(
        std::string("SELECT ") + std::string(PlayerColumns) + " FROM players WHERE id = ?", {std::string(id)});
    if (!row)
        return Error{row.Message()};
    // The first star opens the Result and the second the optional, which is empty when no player
    // has this id.
    return *row ? std::optional(ToPlayer(**row)) : std::nullopt;
}

// Makes a player without a device. The insert leaves out last_login and the returned row has 0
// there, so ListPlayers does not count the player among those who have logged in until NoteLogin
// sets a time.
Result<PlayerRow> CreatePlayer(Transaction& transaction, std::int64_t now, bool resident)
{
    // 64 random bits: a clash is all but impossible, and is tried again rather than trusted never to happen.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Both ids are drawn anew on each attempt, since a clash does not tell which of them was
        // taken.
        PlayerRow player{
            .id = secrets::RandomHex(8), .entity = secrets::RandomHex(8), .created = now, .resident = resident};
        const Result<Rows> made =
            transaction.Run("INSERT INTO players (id, entity, created, resident) VALUES (?, ?, ?, ?) "
                            "ON CONFLICT DO NOTHING RETURNING id",
                            {player.id, player.entity, now, std::int64_t{resident}});
        if (!made)
            return Error{made.Message()};
        // RETURNING gives the id only for a row that was inserted; no row means a clash, and the
        // loop goes round again.
        if (!made->empty())
            return player;
    }
    return Error{"Cannot find a free player id"};
}

// Makes the player first and then claims the device for it, because the device's row names the
// player. When the claim fails, the player is deleted again, so that no player is left that no
// device leads to. An empty result is not a failure: the caller can look the device up again or
// try once more.
Result<std::optional<PlayerRow>> CreatePlayerOfDevice(Transaction& transaction, Kind kind, std::string_view deviceHash,
                                                      std::int64_t now)
{
    // The login that makes the player counts as its first, so created and lastLogin are the same
    // moment.
    PlayerRow player{.id = secrets::RandomHex(8), .entity = secrets::RandomHex(8), .created = now, .lastLogin = now};
    // Both inserts and their counts travel as one statement here. "claimed" selects its player
    // from "made", so when the id was taken it has no row to insert and the device stays unbound.
    // The last SELECT counts what each insert returned: 1 and 1 is a new player with its device, 1
    // and 0 a device that already had a player, 0 and 0 an id that was taken.
    if (kind == Kind::Postgres) {
        // The device's row names the player of the same statement, whose key the database checks at its end.
        const auto counted = transaction.RunOne(
            "WITH made AS (INSERT INTO players (id, entity, created, last_login) VALUES (?, ?, ?, ?) "
            "ON CONFLICT DO NOTHING RETURNING id), "
            "claimed AS (INSERT INTO devices (hash, player) SELECT ?, id FROM made ON CONFLICT (hash) DO NOTHING "
            "RETURNING player) "
            "SELECT (SELECT COUNT(*) FROM made), (SELECT COUNT(*) FROM claimed)",
            {player.id, player.entity, now, now, std::string(deviceHash)});
        if (!counted)
            return Error{counted.Message()};
        // A SELECT of two counts gives one row even when both are 0, so a missing row is an error
        // and not a device already bound.
        if (!*counted)
            return Error{"A new player's counts were not read"};
        if ((*counted)->Int(1) > 0)
            return std::optional(std::move(player));
        // The player made without its device goes again.
        if ((*counted)->Int(0) > 0) {
            if (Status forgotten = ForgetNewPlayer(transaction, player.id); !forgotten)
                return Error{forgotten.Message()};
        }
        return std::optional<PlayerRow>{};
    }
    // The same steps as above, one statement at a time: insert the player, claim the device, and
    // delete the player if the claim found the device taken.
    const Result<Rows> made =
        transaction.Run("INSERT INTO players (id, entity, created, last_login) VALUES (?, ?, ?, ?) "
                        "ON CONFLICT DO NOTHING RETURNING id",
                        {player.id, player.entity, now, now});
    if (!made)
        return Error{made.Message()};
    // The id was taken, so there is no new player to remove and the device was not touched.
    if (made->empty())
        return std::optional<PlayerRow>{};
    const Result<bool> claimed = ClaimDevice(transaction, deviceHash, player.id);
    if (!claimed)
        return Error{claimed.Message()};
    if (*claimed)
        return std::optional(std::move(player));
    if (Status forgotten = ForgetNewPlayer(transaction, player.id); !forgotten)
        return Error{forgotten.Message()};
    return std::optional<PlayerRow>{};
}

Status NoteLogin(Transaction& transaction, std::string_view player, std::int64_t now)
{
    return transaction.Send("UPDATE players SET last_login = ? WHERE id = ?", {now, std::string(player)});
}

// The residents are listed whether or not they have logged in; other players need a last_login
// above 0. Players created in the same millisecond are put in order by id, so that the list comes
// out the same each time.
Result<std::vector<PlayerRow>> ListPlayers(Transaction& transaction, bool residents)
{
    const Result<Rows> rows =
        transaction.Run(std::string("SELECT ") + std::string(PlayerColumns) +
                            (residents ? " FROM players WHERE resident <> 0 ORDER BY created, id"
                                       : " FROM players WHERE resident = 0 AND last_login > 0 ORDER BY created, id"),
                        {});
    if (!rows)
        return Error{rows.Message()};
    std::vector<PlayerRow> players;
    for (const Row& row : *rows)
        players.push_back(ToPlayer(row));
    return players;
}

Result<std::optional<std::string>> PlayerOfDevice(Transaction& transaction, std::string_view deviceHash)
{
    return FirstText(transaction.RunOne("SELECT player FROM devices WHERE hash = ?", {std::string(deviceHash)}));
}

// Joins the device to its player, which spares a second lookup by id. The columns carry their
// table's name but keep the order that ToPlayer reads.
Result<std::optional<PlayerRow>> FindPlayerOfDevice(Transaction& transaction, std::string_view deviceHash)
{
    const auto row = transaction.RunOne("SELECT players.id, players.entity, players.created, players.last_login, "
                                        "players.resident FROM devices JOIN players ON players.id = devices.player "
                                        "WHERE devices.hash = ?",
                                        {std::string(deviceHash)});
    if (!row)
        return Error{row.Message()};
    return *row ? std::optional(ToPlayer(**row)) : std::nullopt;
}

// The first claim wins: DO NOTHING leaves an existing binding as it is and returns no row, even
// when the device is already bound to this same player. BindDevice is the one that replaces a
// binding.
Result<bool> ClaimDevice(Transaction& transaction, std::string_view deviceHash, std::string_view player)
{
    const Result<Rows> claimed = transaction.Run(
        "INSERT INTO devices (hash, player) VALUES (?, ?) ON CONFLICT (hash) DO NOTHING RETURNING player",
        {std::string(deviceHash), std::string(player)});
    if (!claimed)
        return Error{claimed.Message()};
    return !claimed->empty();
}

Status ForgetNewPlayer(Transaction& transaction, std::string_view player)
{
    return transaction.Send("DELETE FROM players WHERE id = ?", {std::string(player)});
}

// Moves the device if it is bound already: the hash is the key, so a device has one player at a
// time and the last call decides.
Status BindDevice(Transaction& transaction, std::string_view deviceHash, std::string_view player)
{
    return transaction.Send("INSERT INTO devices (hash, player) VALUES (?, ?) "
                            "ON CONFLICT (hash) DO UPDATE SET player = excluded.player",
                            {std::string(deviceHash), std::string(player)});
}

// The player is part of the condition, so a device that has since been bound to another player
// keeps that binding.
Status UnbindDevice(Transaction& transaction, std::string_view deviceHash, std::string_view player)
{
    return transaction.Send("DELETE FROM devices WHERE hash = ? AND player = ?",
                            {std::string(deviceHash), std::string(player)});
}

// The sweep's limit is worked out from the new session's expiry less 30 days (2,592,000,000 ms),
// not from a clock. For a session that lasts 30 days that is the present moment; a caller that
// gives sessions another length moves the limit with it.
Status SaveSession(Transaction& transaction, std::string_view tokenHash, std::string_view player, std::int64_t expires)
{
    // A player's expired sessions go as a new one comes, so that the table stays the size of the live ones.
    if (Status swept = transaction.Send("DELETE FROM sessions WHERE player = ? AND expires < ?",
                                        {std::string(player), expires - std::int64_t{30} * 24 * 3600 * 1000});
        !swept)
        return swept;
    return transaction.Send("INSERT INTO sessions (hash, player, expires) VALUES (?, ?, ?)",
                            {std::string(tokenHash), std::string(player), expires});
}

// A session ends at the very millisecond of its expiry: with expires at 5000 it is found at 4999
// and no longer at 5000. FindSession draws the same line.
Result<std::optional<std::string>> PlayerOfSession(Transaction& transaction, std::string_view tokenHash,
                                                   std::int64_t now)
{
    return FirstText(transaction.RunOne("SELECT player FROM sessions WHERE hash = ? AND expires > ?",
                                        {std::string(tokenHash), now}));
}

Result<std::optional<SessionRow>> FindSession(Transaction& transaction, std::string_view tokenHash, std::int64_t now)
{
    const auto row = transaction.RunOne("SELECT player, expires FROM sessions WHERE hash = ? AND expires > ?",
                                        {std::string(tokenHash), now});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<SessionRow>{};
    return std::optional(SessionRow{.player = (*row)->Text(0), .expires = (*row)->Int(1)});
}

Status EndSessions(Transaction& transaction, std::string_view player, std::string_view tokenHash)
{
    if (tokenHash.empty())
        return transaction.Send("DELETE FROM sessions WHERE player = ?", {std::string(player)});
    return transaction.Send("DELETE FROM sessions WHERE hash = ? AND player = ?",
                            {std::string(tokenHash), std::string(player)});
}

// An account is created without a player, so the column can be NULL until SetAccountPlayer fills
// it; NULL is handed on as an empty text.
Result<std::optional<AccountRow>> FindAccount(Transaction& transaction, std::string_view name)
{
    const auto row =
        transaction.RunOne("SELECT name, password, player FROM accounts WHERE name = ?", {std::string(name)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<AccountRow>{};
    return std::optional(AccountRow{.name = (*row)->Text(0),
                                    .passwordHash = (*row)->Text(1),
                                    .player = (*row)->IsNull(2) ? std::string() : (*row)->Text(2)});
}

// Only whether a row came back matters; the selected 1 is never read.
Result<bool> IsKnownGuesser(Transaction& transaction, std::string_view account, std::string_view guesserHash)
{
    const auto row = transaction.RunOne("SELECT 1 FROM known_guessers WHERE account = ? AND guesser = ?",
                                        {std::string(account), std::string(guesserHash)});
    if (!row)
        return Error{row.Message()};
    return row->has_value();
}

// The limit is checked inside the insert: with `most` at 3 and three guessers kept, the SELECT
// gives no row and nothing is added. That, like a guesser who is known already, still counts as
// success, so the caller is not told whether the guesser was kept.
Status NoteKnownGuesser(Transaction& transaction, std::string_view account, std::string_view guesserHash,
                        std::int64_t most)
{
    const Result<Rows> noted =
        transaction.Run("INSERT INTO known_guessers (account, guesser) SELECT ?, ? "
                        "WHERE (SELECT COUNT(*) FROM known_guessers WHERE account = ?) < ? ON CONFLICT DO NOTHING",
                        {std::string(account), std::string(guesserHash), std::string(account), most});
    return noted ? Status{} : Status(Error{noted.Message()});
}

// With dayAgo at 1000 and now at 5000, a day started at 900 begins again at 5000 with 0 strangers,
// while one started at 1500 with 4 strangers stays and 4 is returned. Both CASEs read the row as
// it was before the update. The row is updated even when nothing changes, because DO NOTHING would
// return no count.
Result<std::int64_t> HoldGuessDay(Transaction& transaction, std::string_view account, std::int64_t now,
                                  std::int64_t dayAgo)
{
    // An upsert takes the row's lock on PostgreSQL, held until the commit; SQLite has one writer.
    const auto row = transaction.RunOne(
        "INSERT INTO guess_days (account, started, strangers) VALUES (?, ?, 0) ON CONFLICT (account) DO UPDATE SET "
        "strangers = CASE WHEN guess_days.started <= ? THEN 0 ELSE guess_days.strangers END, "
        "started = CASE WHEN guess_days.started <= ? THEN excluded.started ELSE guess_days.started END "
        "RETURNING strangers",
        {std::string(account), now, dayAgo, dayAgo});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return Error{"The day of guesses at an account was not kept"};
    return (*row)->Int(0);
}

// Only adds to a row that is there, which HoldGuessDay sees to; without it the update would match
// nothing and the guess would go uncounted.
Status CountStrangersGuess(Transaction& transaction, std::string_view account)
{
    return transaction.Send("UPDATE guess_days SET strangers = strangers + 1 WHERE account = ?",
                            {std::string(account)});
}

Result<GuessWait> FindGuessWait(Transaction& transaction, std::string_view account, std::string_view guesser)
{
    const auto row = transaction.RunOne("SELECT wrong, waits_until FROM guess_waits WHERE account = ? AND guesser = ?",
                                        {std::string(account), std::string(guesser)});
    if (!row)
        return Error{row.Message()};
    // No row means no wrong guesses and a wait until 0, which is long past.
    if (!*row)
        return GuessWait{};
    return GuessWait{.wrong = (*row)->Int(0), .until = (*row)->Int(1)};
}

// Stores the wait as given, replacing the old one, so the caller adds up the wrong guesses itself.
// `now` goes into "last", by which ForgetOldGuesses decides what is old.
Status SaveGuessWait(Transaction& transaction, std::string_view account, std::string_view guesser, GuessWait wait,
                     std::int64_t now)
{
    return transaction.Send(
        "INSERT INTO guess_waits (account, guesser, wrong, waits_until, last) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (account, guesser) DO UPDATE SET wrong = excluded.wrong, waits_until = excluded.waits_until, "
        "last = excluded.last",
        {std::string(account), std::string(guesser), wait.wrong, wait.until, now});
}

Status ForgiveGuesses(Transaction& transaction, std::string_view account, std::string_view guesser)
{
    return transaction.Send("DELETE FROM guess_waits WHERE account = ? AND guesser = ?",
                            {std::string(account), std::string(guesser)});
}

// Waits age from the last guess but days from their start, so a guesser who keeps trying keeps its
// wait. If the first delete fails, the second is not tried.
Status ForgetOldGuesses(Transaction& transaction, std::int64_t before)
{
    if (Status forgotten = transaction.Send("DELETE FROM guess_waits WHERE last < ?", {before}); !forgotten)
        return forgotten;
    return transaction.Send("DELETE FROM guess_days WHERE started < ?", {before});
}

// The account starts without a player; a name that is taken returns no row and leaves the existing
// password as it was.
Result<bool> CreateAccount(Transaction& transaction, std::string_view name, std::string_view passwordHash,
                           std::int64_t now)
{
    const Result<Rows> made = transaction.Run("INSERT INTO accounts (name, password, created) VALUES (?, ?, ?) "
                                              "ON CONFLICT DO NOTHING RETURNING name",
                                              {std::string(name), std::string(passwordHash), now});
    if (!made)
        return Error{made.Message()};
    return !made->empty();
}

Status SetAccountPlayer(Transaction& transaction, std::string_view name, std::string_view player)
{
    return transaction.Send("UPDATE accounts SET player = ? WHERE name = ?", {std::string(player), std::string(name)});
}

Status SaveIdentityToken(Transaction& transaction, std::string_view tokenHash, std::string_view account,
                         std::int64_t expires)
{
    return transaction.Send("INSERT INTO identity_tokens (hash, account, expires) VALUES (?, ?, ?)",
                            {std::string(tokenHash), std::string(account), expires});
}

// Gives the account's name, not a player: FindAccount leads on from there. As with sessions, a
// token whose expiry equals `now` is no longer found.
Result<std::optional<std::string>> AccountOfIdentityToken(Transaction& transaction, std::string_view tokenHash,
                                                          std::int64_t now)
{
    return FirstText(transaction.RunOne("SELECT account FROM identity_tokens WHERE hash = ? AND expires > ?",
                                        {std::string(tokenHash), now}));
}

} // namespace quorvel::server::db
