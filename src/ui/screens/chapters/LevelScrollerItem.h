#pragma once

#include "ui/screens/chapters/MapPieces.h"

#include <string>

namespace quorvel {

class BoxGeneratorChapter;
class TextLabel;

/// What the map shows of one level.
struct LevelOnMap {
    int Level = 0;
    bool Locked = false;
    bool Cleared = false;
    std::string Letters;
};

/// A level on the chapter map: a little wheel with its number under it.
class LevelScrollerItem : public Component {
public:
    static LevelScrollerItem& Build(SceneObject& object);

    void SetData(const LevelOnMap& data);

private:
    void PressButtonWrapper() const;

    Ref<SceneObject> bgActive;
    Ref<SceneObject> bgInactive;
    MapPieces::Lockable inactiveLook{kit::Secondary};
    Ref<SceneObject> LevelClearTick;
    Ref<SceneObject> LockText;
    Ref<SceneObject> PlayButton;
    Ref<TextLabel> LevelText;
    Ref<BoxGeneratorChapter> BoxGeneratorChapterInstance;
    int level = 0;
};

} // namespace quorvel
