/*
 * Records store purchases and reads them back, one statement per function, in a transaction that
 * the caller commits or rolls back. The reads share one column list and one conversion of rows by
 * position. A failed statement comes back as an error with the database's message, while a missing
 * or duplicate purchase is an ordinary result.
 */
#include "server/db/Purchases.h"

namespace quorvel::server::db {
namespace {

// The order matters: FromRow reads these columns by index and AddPurchase binds its seven values
// in the same sequence, so all three must change together.
constexpr std::string_view Columns = "player, purchase_id, order_id, product, cost, consumable, purchased";

Purchase FromRow(const Row& row)
{
    return {.player = row.Text(0),
            .purchaseId = row.Text(1),
            .orderId = row.Text(2),
            .product = row.Text(3),
            .cost = row.Int(4),
            .consumable = row.Int(5) != 0,
            .purchased = row.Int(6)};
}

/// The player's purchases that `where` picks, in the order they were made.
Result<std::vector<Purchase>> PurchasesWhere(Transaction& transaction, std::string_view where,
                                             const std::vector<Value>& arguments)
{
    // `where` becomes part of the SQL text, so it must be fixed text with a "?" for each value.
    // The order id settles ties between purchases of the same time, which keeps the order stable.
    const Result<Rows> rows = transaction.Run("SELECT " + std::string(Columns) + " FROM purchases WHERE " +
                                                  std::string(where) + " ORDER BY purchased, order_id COLLATE \"C\"",
                                              arguments);
    if (!rows)
        return Error{rows.Message()};
    std::vector<Purchase> all;
    for (const Row& row : *rows)
        all.push_back(FromRow(row));
    return all;
}

} // namespace

Result<std::optional<Purchase>> FindPurchase(Transaction& transaction, std::string_view player,
                                             std::string_view purchaseId)
{
    const auto row =
        transaction.RunOne("SELECT " + std::string(Columns) + " FROM purchases WHERE player = ? AND purchase_id = ?",
                           {std::string(player), std::string(purchaseId)});
    if (!row)
        return Error{row.Message()};
    // The outer Result tells of a failed statement, the inner optional of a player without such a
    // purchase.
    if (!*row)
        return std::optional<Purchase>();
    return std::optional(FromRow(**row));
}

Result<bool> AddPurchase(Transaction& transaction, const Purchase& purchase)
{
    // On a conflict the insert returns no row, so an empty result means that the id was taken,
    // even if the order or cost differs this time.
    const Result<Rows> added = transaction.Run(
        "INSERT INTO purchases (" + std::string(Columns) +
            ") VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player, purchase_id) DO NOTHING RETURNING order_id",
        {purchase.player, purchase.purchaseId, purchase.orderId, purchase.product, purchase.cost,
         static_cast<std::int64_t>(purchase.consumable ? 1 : 0), purchase.purchased});
    if (!added)
        return Error{added.Message()};
    return !added->empty();
}

Result<std::vector<Purchase>> FindPurchaseAndNonConsumables(Transaction& transaction, std::string_view player,
                                                            std::string_view purchaseId)
{
    // AND binds tighter than OR, so without the parentheses the non-consumables of every player
    // would match. A non-consumable with the given id meets both conditions but is still returned
    // once.
    return PurchasesWhere(transaction, "player = ? AND (purchase_id = ? OR consumable = 0)",
                          {std::string(player), std::string(purchaseId)});
}

Result<std::vector<Purchase>> ReadNonConsumables(Transaction& transaction, std::string_view player)
{
    return PurchasesWhere(transaction, "player = ? AND consumable = 0", {std::string(player)});
}

} // namespace quorvel::server::db
