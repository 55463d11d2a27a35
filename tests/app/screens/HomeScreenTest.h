#pragma once

#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {

/// Starts on the home screen, ready for a tap.
class HomeScreenTest : public GameTest {
protected:
    HomeScreenTest() { device.Wait(LaunchSeconds); }
    /// Without those features.
    explicit HomeScreenTest(std::set<std::string> withoutFeatures) : GameTest(std::move(withoutFeatures))
    {
        device.Wait(LaunchSeconds);
    }

    void Relaunch()
    {
        device.Launch();
        device.Wait(LaunchSeconds);
    }

    /// The level that is on the board once nothing covers it.
    int EnteredLevel()
    {
        player.WaitUntil(
            [] {
                return !UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper) &&
                       !UIWrapper::IsUIOpening(UIType::ChapterScroller);
            },
            "no level was entered");
        return GameCore::Instance()->PlayingLevel();
    }

    static UserProfile& Profile() { return *UserProfile::Instance(); }
    static int LastLevel() { return GameCore::Instance()->Levels().GetMaxLevel() - 1; }

private:
    static constexpr float LaunchSeconds = 4;
};

} // namespace quorvel
