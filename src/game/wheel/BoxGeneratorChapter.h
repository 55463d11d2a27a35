#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"

#include <string_view>
#include <vector>

namespace quorvel {

/// A level's letters on a little circle around the middle of its object, for the chapter map.
class BoxGeneratorChapter : public Component {
public:
    static constexpr float distance = 60;

    explicit BoxGeneratorChapter(TextStyle letterStyle) : letterStyle(letterStyle) {}

    void CreateTextLevel(std::string_view characters, int eleet = 0);
    void DisableWordsShow();

private:
    TextStyle letterStyle;
    std::vector<Ref<TextLabel>> selectBoxesPool;
};

} // namespace quorvel
