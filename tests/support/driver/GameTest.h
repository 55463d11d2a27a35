#pragma once

#include "support/TempFolder.h"
#include "support/driver/Player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvel {

/// The whole game, freshly installed and just launched, with a player at hand.
class GameTest : public ::testing::Test {
protected:
    /// With no ads, unless `houseAds`: a test of another feature meets none, nor do its stand-ins for the ads.
    explicit GameTest(Vec2 screenSize = {540, 960}, DateTime now = {2027, 1, 5, 10}, bool houseAds = false)
        : device({.engine = {.dataDir = folder.Path(), .screenSize = screenSize, .virtualNow = now, .seed = 1},
                  .houseAds = houseAds})
    {}
    /// Without those features, for a test that stands in for one of them.
    explicit GameTest(std::set<std::string> withoutFeatures)
        : device({.engine = {.dataDir = folder.Path(),
                             .screenSize = Vec2{540, 960},
                             .virtualNow = DateTime(2027, 1, 5, 10),
                             .seed = 1},
                  .withoutFeatures = std::move(withoutFeatures)})
    {}

    TempFolder folder;
    Device device;
    Player player{device};
    /// For the test's own subscriptions.
    Lifetime owner;
};

} // namespace quorvel
