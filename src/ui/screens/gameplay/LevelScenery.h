#pragma once

#include "engine/graphics/Image.h"
#include "ui/kit/Piece.h"

namespace quorvel {

/// The landscape behind the board: the chapter's or the daily challenge's, unless the player has equipped another.
class LevelScenery : public Component {
public:
    static kit::Piece Piece(kit::Out<LevelScenery> into);

    /// Shows the landscape of the level that is loaded. From one chapter to the next, it fades over.
    void FollowLevel();
    /// Fades over to that chapter's landscape, as the chapter is announced, so that its first level finds it there.
    void FollowChapter(int chapter);

private:
    void OnCreated() override;
    static void PrepareNextLevel();
    void FadeTo(const Sprite& next, float seconds);

    Ref<Image> picture;
    /// Lies over it while it fades.
    Ref<Image> previous;
};

} // namespace quorvel
