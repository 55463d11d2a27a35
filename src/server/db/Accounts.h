#pragma once

#include "server/db/Sql.h"

#include <optional>
#include <string>
#include <vector>

// Players, the devices and accounts that log in as them, and their sessions. Devices, sessions and identity tokens
// are kept as hashes only.

namespace quorvel::server::db {

struct PlayerRow {
    std::string id;
    std::string entity;
    std::int64_t created = 0;
    std::int64_t lastLogin = 0;
    bool resident = false;
};

struct AccountRow {
    std::string name;
    std::string passwordHash;
    /// Empty while no player has it.
    std::string player;
};

Result<std::optional<PlayerRow>> FindPlayer(Transaction& transaction, std::string_view id);
Result<PlayerRow> CreatePlayer(Transaction& transaction, std::int64_t now, bool resident = false);
Status NoteLogin(Transaction& transaction, std::string_view player, std::int64_t now);
/// Players who have logged in, or the residents, oldest first.
Result<std::vector<PlayerRow>> ListPlayers(Transaction& transaction, bool residents);

Result<std::optional<std::string>> PlayerOfDevice(Transaction& transaction, std::string_view deviceHash);
/// The player of a device, in one statement.
Result<std::optional<PlayerRow>> FindPlayerOfDevice(Transaction& transaction, std::string_view deviceHash);
/// Ties the device to the player, away from any other.
/// Binds a device that no player has yet to `player`; false when one has it (another instance bound it at the same
/// moment: the statement waits for that commit, then sees it).
Result<bool> ClaimDevice(Transaction& transaction, std::string_view deviceHash, std::string_view player);
/// A new player bound to a device that no player has: in one statement on PostgreSQL, so that a new device's login
/// waits for the database once. Nothing when the device has a player already (bound at the same moment elsewhere) or
/// the new id was taken; then nothing was made.
Result<std::optional<PlayerRow>> CreatePlayerOfDevice(Transaction& transaction, Kind kind, std::string_view deviceHash,
                                                      std::int64_t now);
/// Removes a player made in this transaction that nothing refers to yet.
Status ForgetNewPlayer(Transaction& transaction, std::string_view player);
Status BindDevice(Transaction& transaction, std::string_view deviceHash, std::string_view player);
Status UnbindDevice(Transaction& transaction, std::string_view deviceHash, std::string_view player);

Status SaveSession(Transaction& transaction, std::string_view tokenHash, std::string_view player, std::int64_t expires);
/// The player of a session that has not expired.
Result<std::optional<std::string>> PlayerOfSession(Transaction& transaction, std::string_view tokenHash,
                                                   std::int64_t now);
struct SessionRow {
    std::string player;
    std::int64_t expires = 0;
};
/// A session that has not expired.
Result<std::optional<SessionRow>> FindSession(Transaction& transaction, std::string_view tokenHash, std::int64_t now);
/// Ends one session of the player, or all of them when `tokenHash` is empty.
Status EndSessions(Transaction& transaction, std::string_view player, std::string_view tokenHash);

Result<std::optional<AccountRow>> FindAccount(Transaction& transaction, std::string_view name);
/// Whoever signed in to the account before (an address, by its hash), kept so that every instance, and every later
/// start, knows the owner. At most `most` are kept for one account.
Result<bool> IsKnownGuesser(Transaction& transaction, std::string_view account, std::string_view guesserHash);
Status NoteKnownGuesser(Transaction& transaction, std::string_view account, std::string_view guesserHash,
                        std::int64_t most);
/// The guesses that an account's guessers owe: how many were wrong, and until when (real time) the next must wait.
struct GuessWait {
    std::int64_t wrong = 0;
    std::int64_t until = 0;
};
/// Starts, or goes on with, the account's day of guesses from strangers, and holds it for the rest of the transaction,
/// so that every other guess at the account, on any instance, waits for this one's to commit. A day that started at
/// `dayAgo` or before starts again at `now`. The strangers' guesses counted in the day so far.
Result<std::int64_t> HoldGuessDay(Transaction& transaction, std::string_view account, std::int64_t now,
                                  std::int64_t dayAgo);
/// One more stranger's guess in the account's day; only under HoldGuessDay.
Status CountStrangersGuess(Transaction& transaction, std::string_view account);
/// What `guesser` (the hash of whoever guesses) owes at the account; nothing owed when none is kept.
Result<GuessWait> FindGuessWait(Transaction& transaction, std::string_view account, std::string_view guesser);
Status SaveGuessWait(Transaction& transaction, std::string_view account, std::string_view guesser, GuessWait wait,
                     std::int64_t now);
/// `guesser` owes nothing at the account.
Status ForgiveGuesses(Transaction& transaction, std::string_view account, std::string_view guesser);
/// Forgets the guesses last made before `before`, and the days of strangers' guesses that started before it.
Status ForgetOldGuesses(Transaction& transaction, std::int64_t before);
/// False when the name is taken.
Result<bool> CreateAccount(Transaction& transaction, std::string_view name, std::string_view passwordHash,
                           std::int64_t now);
Status SetAccountPlayer(Transaction& transaction, std::string_view name, std::string_view player);

Status SaveIdentityToken(Transaction& transaction, std::string_view tokenHash, std::string_view account,
                         std::int64_t expires);
Result<std::optional<std::string>> AccountOfIdentityToken(Transaction& transaction, std::string_view tokenHash,
                                                          std::int64_t now);

} // namespace quorvel::server::db
