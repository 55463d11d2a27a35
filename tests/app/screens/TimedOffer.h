/*
 * Shows one offer in a loose popup and answers the shop port's question for a start time with
 * Start, whatever the product; Show binds the port first, so that the popup can ask it.
 */
#pragma once

#include "engine/core/Time.h"
#include "ui/framework/LoosePopup.h"
#include "ui/ports/ShopPort.h"
#include "ui/screens/offers/PopupMilestoneAndWelcome.h"

namespace quorvel {

/// A shop whose one offer has just begun.
struct TimedOffer : Lifetime, ShopPort {
    DateTime TimeStartBundle(const ShopItemData& product) const override { return Start; }

    void Show()
    {
        Bind<ShopPort>(*this);
        LoosePopup<PopupMilestoneAndWelcome>().Show(Product);
    }

    // Taken when the object is made; a test that wants an offer begun earlier changes it before
    // Show.
    DateTime Start = Time::Now();
    ShopItemData Product{.Name = "offer_welcome_1",
                         .Description = "Welcome Offer",
                         .Cost = 299,
                         .SKU = "shop.welcome",
                         .Badge = "200%",
                         .Coins = 1200,
                         .Bees = 7,
                         .Duration = 3725};
};

} // namespace quorvel
