#pragma once

#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"

namespace quorvel {

namespace DecorationSetting {
inline constexpr int LevelUnlockDecoration = 52;
inline constexpr int LevelShowButtonDecoration = 12;
inline constexpr const char* LevelFinishTutorialDecorKey = "LevelFinishTutorialDecorKey";
} // namespace DecorationSetting

/// What the screens ask of decoration, beyond DecorationPort.
struct DecorationUiPort {
    virtual ~DecorationUiPort() = default;

    virtual DecorTutorialStep TutStep() const { return DecorTutorialStep::None; }

    virtual void RefreshSchedule() {}
    virtual void CheckAfterRefreshSchedule() {}
    /// Shows the home screen's prompt, if it is due.
    virtual void HandleCheckDecorationMainMenu() {}

    /// Off, there is nothing left to teach.
    virtual bool IsFinishedTutorial() const { return true; }
    /// A sale waits to be introduced.
    virtual bool CanIntroduce() const { return false; }
    virtual void TriggerIntroduceFlow() {}
};

} // namespace quorvel
