#pragma once

#include "engine/scene/SceneObject.h"

#include <vector>

namespace quorvel {

/// A bit for each kind of screen. A higher bit covers all the lower ones.
enum class CanvasOpenMask : unsigned {
    NONE = 0,
    GAMEPLAY = 1,
    MAINMENU = 2,
    CHAPTER = 4,
    LEVELCLEAR = 8,
    RATING = 16,
    FEEDBACK = 32,
    SETTING = 64,
    TUTORIAL = 128,
    SHOP = 256,
    DICTIONARY = 512,
    NOTIFICATION = 1024,
    WEEKLY_EVENT = 2048,
    WEEKLY_TUT = 4096,
    TOURNAMENT_TUT = 8192,
    TOURNAMENT_COMPLETE = 16384,
};

/// Holds its screen's bit in one shared mask while it is enabled, and hides what it lists while a higher bit is set.
/// A dialog lets the screens under it show through its veil, so list only what should go even then.
class CanvasValidator : public Component {
public:
    explicit CanvasValidator(CanvasOpenMask flag) : ThisFlag(flag) {}

    static CanvasOpenMask CurrentMask();

    const CanvasOpenMask ThisFlag;
    /// Sets no bit, and shows and hides its own object instead of the lists.
    bool UseThisObject = false;
    /// Every canvas on or under these is switched.
    std::vector<Ref<SceneObject>> AllCanvas;
    std::vector<Ref<SceneObject>> AllObject;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void FollowMask();
};

} // namespace quorvel
