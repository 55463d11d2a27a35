#pragma once

#include "engine/scene/SceneObject.h"

#include <utility>

namespace quorvel {

class TextLabel;

/// Names the chapter that begins, and its levels.
class ChapterTransition : public Component {
public:
    void Build();

    void Hide();
    /// Takes three seconds.
    void SetupTextNextChapter(int chapter, std::pair<int, int> levels, Action onEnd);

private:
    void SetupColorTxtChapterFinish();

    Ref<TextLabel> TxtChapterName;
    Ref<TextLabel> TxtChapterTitle;
    /// A line under the title that comes and goes with it; it is emptied each time, and so far says nothing.
    Ref<TextLabel> TxtLevelInNextChapter;
};

} // namespace quorvel
