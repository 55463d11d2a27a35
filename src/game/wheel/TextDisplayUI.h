#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"

#include <string>

namespace quorvel {

/// The word being swiped, on a bar above the wheel.
class TextDisplayUI : public Component {
public:
    /// The template of the guess text, with a canvas of its own.
    static TextDisplayUI& Build(SceneObject& object);
    /// Tests as false while there is none.
    static Ref<TextDisplayUI> Instance() { return instance; }

    /// An animation of the last word is brought to its end first.
    void SetString(const std::string& newString);
    const std::string& Text() const { return text->Text(); }
    /// Sizes the bar for that word.
    void SetupInputContent(const std::string& content);
    /// Clears it: at once, or when the running animation ends.
    void Reset(bool isDelay);

    void SetupAnimationCorrect(Action callBack = {});
    void SetupAnimationWrong();

    void SetLayerTutorial();
    void ResetLayerTutorial();

private:
    void OnCreated() override { instance = this; }

    void BeginVerdict(Color color);
    void EndVerdict();
    void SetBarWidth(float width);

    static inline Ref<TextDisplayUI> instance;

    Ref<Canvas> canvas;
    Ref<SceneObject> ParentDisplayUI;
    Ref<SceneObject> ImgBGTitleRect;
    Ref<Image> ImgBG;
    Ref<TextLabel> text;
    Tween verdict;
    bool isDelayShowAnim = false;
};

} // namespace quorvel
