#pragma once

#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"

namespace quorvel {

namespace DecorationSetting {
inline constexpr int LevelUnlockDecoration = 52;
} // namespace DecorationSetting

/// What the screens ask of decoration, beyond DecorationPort.
struct DecorationUiPort {
    virtual ~DecorationUiPort() = default;

    virtual DecorTutorialStep TutStep() const { return DecorTutorialStep::None; }

    virtual void RefreshSchedule() {}
    virtual void CheckAfterRefreshSchedule() {}
    /// Shows the home screen's prompt, if it is due.
    virtual void HandleCheckDecorationMainMenu() {}
};

} // namespace quorvel
