/*
 * Exercises buying and restoring through the wire calls RecordPurchase and ListPurchases, with
 * real clients against the server that the fixture starts. A purchase is known by the id its
 * client chose, so the tests send one id again, with another product or from many connections, and
 * compare the order ids that come back. What may be bought twice depends on the product: a
 * consumable under each new id, a non-consumable once for each player. Id makes the purchase ids
 * and OrderIdOf reads the receipt.
 */
#include "wire/Purchases.h"

#include "engine/data/Json.h"
#include "server/ServerFixture.h"
#include "wire/Errors.h"

#include <atomic>
#include <thread>

namespace quorvel::server {
namespace {

using PurchasesTest = ServerTest;
QUORVEL_ON_BOTH_KINDS(PurchasesTest);

// A purchase id of the accepted shape: 32 times one digit, so Id('a') and Id('b') are two
// different purchases.
std::string Id(char digit)
{
    return std::string(32, digit);
}

/// The order id as a store's receipt gives it: Payload, then json, then orderId.
std::string OrderIdOf(const std::string& receipt)
{
    // Two of the layers are JSON kept as text inside JSON, so each has to be parsed again before
    // its field can be read.
    const Json outer = *Json::Parse(receipt);
    const Json payload = *Json::Parse(*outer["Payload"].AsText());
    const Json order = *Json::Parse(*payload["json"].AsText());
    return *order["orderId"].AsText();
}

TEST_P(PurchasesTest, APurchaseIsPricedByTheServerAndRecordedOncePerId)
{
    const auto client = Connect();
    client->LoginWithDevice();
    const auto first = client->Call(wire::RecordPurchase{.PurchaseId = Id('a'), .ProductId = "coins760"});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Cost, 299) << "the price is the catalogue's";
    EXPECT_TRUE(first->Consumable);
    EXPECT_EQ(OrderIdOf(first->Receipt), first->OrderId);

    const auto again = client->Call(wire::RecordPurchase{.PurchaseId = Id('a'), .ProductId = "coins760"});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->OrderId, first->OrderId) << "a purchase sent again is the same purchase";
    // The id is already bound to coins760. Naming another product under it is an error, neither a
    // second purchase nor a repeat of the first.
    EXPECT_EQ(client->Call(wire::RecordPurchase{.PurchaseId = Id('a'), .ProductId = "coins240"}).Code(),
              wire::Errors::BadRequest);

    const auto second = client->Call(wire::RecordPurchase{.PurchaseId = Id('b'), .ProductId = "coins760"});
    ASSERT_TRUE(second);
    EXPECT_NE(second->OrderId, first->OrderId) << "consumables may be bought again";
}

TEST_P(PurchasesTest, APurchaseSentOnManyConnectionsAtOnceIsRecordedOnce)
{
    // Each looks for the purchase before its write and finds none; the writes meet at the purchase's key.
    constexpr int Sends = 8;
    std::vector<std::unique_ptr<TestClient>> clients;
    const std::string device = "0123456789abcdef0123456789abcdef";
    for (int index = 0; index < Sends; ++index) {
        clients.push_back(Connect());
        clients.back()->LoginWithDevice(device);
    }
    // One slot for each thread, sized before any starts, so the threads write without a lock.
    std::vector<std::string> orders(Sends);
    // Holds the threads back until all are running; without it the first could finish its purchase
    // before the last was created.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int index = 0; index < Sends; ++index)
        threads.emplace_back([&, index] {
            while (!go)
                std::this_thread::yield();
            // Each with a write id of its own: the same purchase sent again, not the same write.
            const auto bought = clients[index]->Call(
                wire::RecordPurchase{.PurchaseId = Id('f'), .ProductId = "coins760"}, "buy" + std::to_string(index));
            // A failure is written as text in place of the order id, so one failed send among good
            // ones breaks the comparison below.
            orders[index] = bought ? bought->OrderId : "failed: " + std::to_string(bought.Code());
        });
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& order : orders)
        EXPECT_EQ(order, orders[0]) << "every one is answered with the one receipt";
    // Needed besides the loop: eight sends that failed with the same code would all be equal.
    EXPECT_FALSE(orders[0].starts_with("failed"));
}

TEST_P(PurchasesTest, NonConsumablesAreOwnedOnceAndRestoredOnlyToTheirOwner)
{
    const auto ada = Connect();
    const auto bob = Connect();
    // With no device given, each login takes a random one, so ada and bob are two players.
    ada->LoginWithDevice();
    bob->LoginWithDevice();
    const auto bought = ada->Call(wire::RecordPurchase{.PurchaseId = Id('c'), .ProductId = "removeads599"});
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->Consumable);
    // The id is new, so the refusal comes from owning the product and not from a repeated id.
    EXPECT_EQ(ada->Call(wire::RecordPurchase{.PurchaseId = Id('d'), .ProductId = "removeads599"}).Code(),
              wire::Errors::ItemAlreadyOwned);
    // Gives ada a consumable too, so that the restored list has something to leave out.
    ASSERT_TRUE(ada->Call(wire::RecordPurchase{.PurchaseId = Id('e'), .ProductId = "coins240"}));

    const auto restored = ada->Call(wire::ListPurchases{});
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->NonConsumables.size(), 1U) << "consumables are not restored";
    EXPECT_EQ(restored->NonConsumables[0].OrderId, bought->OrderId);
    EXPECT_TRUE(bob->Call(wire::ListPurchases{})->NonConsumables.empty());
}

TEST_P(PurchasesTest, BadPurchasesAreRefusedAndRecordNothing)
{
    const auto client = Connect();
    // Both the id and the product are well formed, which leaves the missing login as the reason
    // for the refusal.
    EXPECT_EQ(client->Call(wire::RecordPurchase{.PurchaseId = Id('f'), .ProductId = "coins240"}).Code(),
              wire::Errors::NotLoggedIn);
    client->LoginWithDevice();
    // A malformed id or product name is a BadRequest; a well-formed name that the catalogue lacks
    // is NotFound. The second id has the right length and fails by its letter alone.
    const struct {
        wire::RecordPurchase request;
        int code;
    } cases[] = {
        {{.PurchaseId = "short", .ProductId = "coins240"}, wire::Errors::BadRequest},
        {{.PurchaseId = std::string(32, 'G'), .ProductId = "coins240"}, wire::Errors::BadRequest},
        {{.PurchaseId = Id('1'), .ProductId = "../coins240"}, wire::Errors::BadRequest},
        {{.PurchaseId = Id('2'), .ProductId = "coins999999"}, wire::Errors::NotFound},
        {{.PurchaseId = Id('3'), .ProductId = "orvane.studio.game.coins240"}, wire::Errors::NotFound},
    };
    for (const auto& [request, code] : cases)
        EXPECT_EQ(client->Call(request).Code(), code) << request.PurchaseId << " " << request.ProductId;
    EXPECT_TRUE(client->Call(wire::ListPurchases{})->NonConsumables.empty());
}

} // namespace
} // namespace quorvel::server
