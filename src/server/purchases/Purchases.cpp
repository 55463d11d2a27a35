/*
 * Records purchases in a sandbox store and lists the lasting ones again for a restore. Recording
 * takes two steps: LookForPurchase reads what the player already has, then RecordPurchase
 * validates, compares with that and writes. The purchase id chosen by the client makes a repeat
 * harmless, since a known id is answered with the purchase recorded first. Receipts are built from
 * the purchase's fields whenever they are needed. LoadCatalogue supplies the products and costs
 * that recording depends on.
 */
#include "server/purchases/Purchases.h"

#include "engine/data/Json.h"
#include "server/api/Api.h"
#include "server/api/Checks.h"
#include "server/db/Purchases.h"
#include "server/secrets/Secrets.h"
#include "wire/Purchases.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quorvel::server {
namespace {

using wire::Errors::BadRequest;

// Exactly 32 lowercase hex digits. Uppercase is refused, so one id cannot come in two spellings
// and count as two purchases.
bool IsPurchaseId(std::string_view id)
{
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// The receipt as a store hands it out: its payload holds a "json" text whose "orderId" names the order.
std::string ReceiptOf(const db::Purchase& purchase)
{
    const Json order(Json::Object{{"orderId", Json(purchase.orderId)},
                                  {"productId", Json(purchase.product)},
                                  {"purchaseTime", Json(purchase.purchased)},
                                  {"purchaseState", Json(0)}});
    // Each layer is turned into text before it goes into the next, so a reader parses three times:
    // the receipt, its "Payload", and the "json" within that. Nesting the objects directly would
    // change the format.
    const Json payload(Json::Object{{"json", Json(order.Dump())}, {"signature", Json("")}});
    return Json(Json::Object{{"Store", Json("Sandbox")},
                             {"TransactionID", Json(purchase.orderId)},
                             {"Payload", Json(payload.Dump())}})
        .Dump();
}

// Everything comes from the purchase itself, so a repeat and a restore give the same receipt as
// the first answer.
wire::PurchaseReceipt ToWire(const db::Purchase& purchase)
{
    return {.OrderId = purchase.orderId,
            .ProductId = purchase.product,
            .Cost = purchase.cost,
            .Consumable = purchase.consumable,
            .PurchaseTime = purchase.purchased,
            .Receipt = ReceiptOf(purchase)};
}

/// The purchase of that id, if the player made it, and what they own, as the purchase finds them before its write.
Result<std::vector<db::Purchase>> LookForPurchase(Call& call, const wire::RecordPurchase& request,
                                                  db::Transaction& transaction)
{
    // Not an error here: RecordPurchase checks the id again and words the refusal, so an empty
    // list only saves the read.
    if (!IsPurchaseId(request.PurchaseId))
        return std::vector<db::Purchase>{};
    return db::FindPurchaseAndNonConsumables(transaction, call.player, request.PurchaseId);
}

/// The same purchase sent again gets its first receipt, and is not bought twice.
Outcome<wire::PurchaseReceipt> Earlier(const wire::RecordPurchase& request, const db::Purchase& earlier)
{
    // An id stands for one product. Answering with the old receipt would tell the client that it
    // had bought something it did not.
    if (earlier.product != request.ProductId)
        return Refuse(BadRequest, "That purchase was of another product");
    return ToWire(earlier);
}

Outcome<wire::PurchaseReceipt> RecordPurchase(Call& call, const wire::RecordPurchase& request,
                                              const std::vector<db::Purchase>& looked, db::Transaction& transaction)
{
    if (!IsPurchaseId(request.PurchaseId))
        return Refuse(BadRequest, "PurchaseId is not valid");
    if (request.ProductId.size() > wire::PurchaseLimits::IdBytes || !IsKey(request.ProductId))
        return Refuse(BadRequest, "ProductId is not valid");
    // The cost comes from this entry. The request has no say in it.
    const std::optional<wire::CatalogueEntry> product = wire::FindProduct(*call.context.catalogue, request.ProductId);
    if (!product)
        return Refuse(wire::Errors::NotFound, "No product " + request.ProductId + " is on sale");

    // Must come before the ownership check: a lasting product sent again with its first id would
    // otherwise be refused as owned, and the client would never get its receipt.
    const auto earlier =
        std::ranges::find_if(looked, [&](const db::Purchase& p) { return p.purchaseId == request.PurchaseId; });
    if (earlier != looked.end())
        return Earlier(request, *earlier);
    const bool consumable = !wire::IsNonConsumable(request.ProductId);
    // Only lasting products are held to one purchase. A consumable can be bought again and again,
    // each time under a new id.
    if (!consumable && std::ranges::any_of(looked, [&](const db::Purchase& p) {
            return !p.consumable && p.product == request.ProductId;
        }))
        return Refuse(wire::Errors::ItemAlreadyOwned, request.ProductId + " is owned already");
    // The cost is copied into the record, so a later change of the catalogue leaves past purchases
    // as they were.
    const db::Purchase purchase{.player = call.player,
                                .purchaseId = request.PurchaseId,
                                .orderId = "SANDBOX." + secrets::RandomHex(12),
                                .product = request.ProductId,
                                .cost = product->Cost,
                                .consumable = consumable,
                                .purchased = call.now};
    // Tells three cases apart: a failure, true for a new row, and false when the purchase was
    // there already. With false, the order id made above is dropped and the first one is answered.
    const Result<bool> added = db::AddPurchase(transaction, purchase);
    if (!added)
        return DatabaseFault();
    if (!*added) {
        // Recorded at the same moment by the same purchase sent again, on another connection.
        const Result<std::optional<db::Purchase>> first =
            db::FindPurchase(transaction, call.player, request.PurchaseId);
        // The row was just reported as present, so not finding it counts as a database fault too.
        if (!first || !*first)
            return DatabaseFault();
        return Earlier(request, **first);
    }
    // Reached for a new row only, so a purchase sent again is not logged twice.
    call.context.log.Info("[" + call.requestId + "] purchase " + purchase.orderId + " of " + purchase.product +
                          " recorded");
    return ToWire(purchase);
}

Outcome<wire::Purchases> ListPurchases(Call& call, const wire::ListPurchases&, db::Transaction& transaction)
{
    const Result<std::vector<db::Purchase>> owned = db::ReadNonConsumables(transaction, call.player);
    if (!owned)
        return DatabaseFault();
    // Keeps the first row of each product in the order read: rows for A, B, A give the receipts of
    // the first A and of B.
    wire::Purchases answer;
    for (const db::Purchase& purchase : *owned) {
        // A product bought twice on two devices at once is restored once.
        if (std::ranges::none_of(answer.NonConsumables,
                                 [&](const wire::PurchaseReceipt& r) { return r.ProductId == purchase.product; }))
            answer.NonConsumables.push_back(ToWire(purchase));
    }
    return answer;
}

} // namespace

namespace purchases {

Result<std::vector<wire::CatalogueEntry>> LoadCatalogue(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / "title-data" / "shop-data.json";
    std::error_code error;
    // With the error code given, this returns false instead of throwing, so a path that cannot be
    // examined also yields an empty catalogue.
    if (!std::filesystem::is_regular_file(file, error))
        return std::vector<wire::CatalogueEntry>{};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without reaching its end, and is
    // reported here. An empty file goes on to ReadCatalogue as empty text.
    if (!in && !in.eof())
        return Error{"Cannot read " + file.string()};
    return wire::ReadCatalogue(text.str());
}

} // namespace purchases

void ServePurchases(Api& api)
{
    // The list returned by LookForPurchase arrives in RecordPurchase as `looked`, so the type here
    // must match both.
    api.ServeLooking<wire::RecordPurchase, std::vector<db::Purchase>>(LookForPurchase, RecordPurchase);
    api.Serve<wire::ListPurchases>(ListPurchases);
}

} // namespace quorvel::server
