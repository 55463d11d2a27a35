/*
 * Prepares the common starting state for the gallery tests: the constructor marks five tutorial
 * keys as seen and puts the highest and current level at 20 before a test body runs.
 */
#pragma once

#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"

namespace quorvel {

/// A player at level 20 who has been through the daily lessons, on the home screen.
class DailyPlayerTest : public GameTest {
protected:
    // Derived fixtures may pass their own date and screen size; the base takes the two in the
    // opposite order.
    explicit DailyPlayerTest(DateTime now = {2027, 1, 5, 10}, Vec2 screenSize = {540, 960}) : GameTest(screenSize, now)
    {
        device.Wait(5);
        for (const char* key : {PlayerPrefKey::TutDailyStart, PlayerPrefKey::TutDaily2, PlayerPrefKey::TutDaily3,
                                PlayerPrefKey::TutDaily4, PlayerPrefKey::TutDaily5})
            Preferences::SetInt(key, 1);
        SeeWeeklyEventIntro();
        Profile().SetHighestLevel(20);
        Profile().SetCurrentLevel(20);
        GameE().BackendUpdateDataCloud();
        SeeTodaysReward();
    }

    static UserProfile& Profile() { return *UserProfile::Instance(); }
};

} // namespace quorvel
