#include "server/db/Purchases.h"

namespace quorvel::server::db {
namespace {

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

} // namespace

Result<std::optional<Purchase>> FindPurchase(Transaction& transaction, std::string_view player,
                                             std::string_view purchaseId)
{
    const auto row =
        transaction.RunOne("SELECT " + std::string(Columns) + " FROM purchases WHERE player = ? AND purchase_id = ?",
                           {std::string(player), std::string(purchaseId)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<Purchase>();
    return std::optional(FromRow(**row));
}

Result<bool> AddPurchase(Transaction& transaction, const Purchase& purchase)
{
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
    const Result<Rows> rows =
        transaction.Run("SELECT " + std::string(Columns) +
                            " FROM purchases WHERE player = ? AND (purchase_id = ? OR consumable = 0) "
                            "ORDER BY purchased, order_id COLLATE \"C\"",
                        {std::string(player), std::string(purchaseId)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<Purchase> all;
    for (const Row& row : *rows)
        all.push_back(FromRow(row));
    return all;
}

Result<std::vector<Purchase>> ReadNonConsumables(Transaction& transaction, std::string_view player)
{
    const Result<Rows> rows = transaction.Run("SELECT " + std::string(Columns) +
                                                  " FROM purchases WHERE player = ? AND consumable = 0 "
                                                  "ORDER BY purchased, order_id COLLATE \"C\"",
                                              {std::string(player)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<Purchase> all;
    for (const Row& row : *rows)
        all.push_back(FromRow(row));
    return all;
}

} // namespace quorvel::server::db
