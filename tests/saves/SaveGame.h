#pragma once

#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/FaultyDisk.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quorvel {

/// The whole game on a data folder whose disk can be made to fail, with a player at hand.
class SaveGame : public ::testing::Test {
protected:
    explicit SaveGame(std::uint64_t seed = 1, bool offline = false)
        : device({.engine =
                      {.dataDir = folder.Path(), .virtualNow = DateTime{2027, 1, 5, 10}, .seed = seed, .disk = &disk},
                  .offline = offline})
    {}

    /// Launches, and returns on the home screen.
    void Relaunch()
    {
        device.Launch();
        device.Wait(LaunchSeconds);
    }

    static GameCore& Core() { return *GameCore::Instance(); }
    static UserProfile& Profile() { return *UserProfile::Instance(); }
    std::filesystem::path File(std::string_view name) const { return folder.Path() / name; }

    static constexpr float LaunchSeconds = 4;

    TempFolder folder;
    FaultyDisk disk;
    Device device;
    Player player{device};
};

} // namespace quorvel
