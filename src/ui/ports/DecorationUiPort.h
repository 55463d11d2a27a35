#pragma once

#include "engine/graphics/Sprite.h"
#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"

#include <array>
#include <string>
#include <string_view>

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

    /// The player's card, as other players' rows show it. Off, the plain profile: no name of its own, the first avatar.
    virtual std::string UserName() const { return {}; }
    virtual int CurrentAvatar() const { return 0; }
    /// The avatars that a row may show, by id from 0.
    virtual int GetAvatarCount() const { return int(PlainAvatars.size()); }
    /// The picture of an avatar; an id out of range takes the first.
    virtual Sprite GetAvatarSprite(int avatarId) const
    {
        const auto index = avatarId >= 0 && avatarId < int(PlainAvatars.size()) ? std::size_t(avatarId) : 0;
        return Sprite::Emoji(PlainAvatars[index]);
    }

    static constexpr std::array<std::string_view, 13> PlainAvatars{"🙂", "🦊", "🐼", "🐨", "🦁", "🐯", "🐸",
                                                                   "🐵", "🐰", "🐻", "🐧", "🦉", "🐙"};
};

} // namespace quorvel
