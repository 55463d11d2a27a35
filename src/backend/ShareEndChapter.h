#pragma once

#include "engine/motion/Routine.h"
#include "engine/scene/Component.h"
#include "ui/ports/ChapterSharePort.h"

#include <string>

namespace quorvel {

class TextLabel;

/// Shares a picture of the finished chapter's screen with a fixed text and the download link of the other game, and
/// says what was done.
class ShareEndChapter : public Component {
public:
    static constexpr auto Subject =
        "I have finished this chapter in Velmora - an extremely interesting and addictive game!";

    /// The argument is not used: the shared texts are fixed.
    void ShareScreenshotWithText(const std::string& text = {});

    bool IsAskingFriend() const { return isAskingFriend; }
    /// What the last share said to the player.
    const std::string& LastNotice() const { return lastNotice; }
    /// Where it says so, once it has.
    Ref<TextLabel> Notice() const { return notice; }

private:
    Routine TakeSSAndShare();
    Routine HideNotice();

    bool isAskingFriend = false;
    std::string lastNotice;
    Ref<TextLabel> notice;
    Ref<SceneObject> noticeBox;
    RoutineHandle hiding;
};

/// Puts a share on the chapter-end screen that asks for one.
class ChapterShare : public Component, public ChapterSharePort {
public:
    bool CanShare() const override { return true; }
    void ShareScreenshotWithText(SceneObject& holder) override;
};

} // namespace quorvel
