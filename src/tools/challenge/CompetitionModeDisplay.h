#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace quorvel {

class SubViewHelper;
class TextLabel;

/// A hidden letter of the list, which a found word or a revealed letter opens.
class CompetitionLetterBox : public Component {
public:
    Ref<TextLabel> Letter;
    bool isShown = false;

    void SetText(const std::string& letter);
    void HideCharacter();
    void ShowCharacter();
};

/// A challenge mode's words as a scrolling list in the world: a panel for each word length, rows of hidden letter
/// boxes in it, a group for each word. Nothing in the game creates it.
class CompetitionModeDisplay : public Component {
public:
    static constexpr int MAX_WORD_LENGTH = 8;
    static constexpr std::array<int, 9> maxColByWordLength{0, 0, 4, 3, 2, 2, 1, 1, 1};
    static constexpr Vec2 viewPortPercent{0.96f, 0.37f};
    static constexpr float minColPaddingPercent = 0.005f;
    static constexpr float rowPaddingPercent = 0.5f;
    static constexpr float subViewTitleHeightPercent = 0.255859375f;
    static constexpr float subViewBottomPercent = 0.173828125f;
    /// The sub-view template's height, in world units.
    static constexpr float SubViewTemplateHeight = 2.0f;

    Vec2 ViewPortTopLeft;
    float leftPaddingForSubView = 0.3f;
    std::vector<std::string> words;
    std::array<std::vector<std::string>, 9> seperatedWordList;
    int totalChars = 0;
    std::map<std::string, int> wordIndex;
    std::vector<Ref<CompetitionLetterBox>> wordGO;
    std::vector<Ref<SceneObject>> SubViewHelpers;
    std::array<Ref<SubViewHelper>, 9> subViewDirectory;
    std::array<float, 9> subViewPositions{};
    std::array<int, 9> wordRevealCount{};
    Vec2 screenSize, ViewPortSize, boxSize, boxScalar, subViewTemplateSize;
    float subViewTitleHeight = 0, subViewBottomHeight = 0, rowSpacing = 0;
    float ContentHeight = 0, MaxScrollHeight = 0;
    Vec2 CurrentRevealedPosition;
    bool NeedToScroll = false;
    bool inited = false;
    Ref<SceneObject> Mask, ViewPort, Parent, Knot;
    Ref<SceneObject> KnotRail;

    void SetDisplayLevel(std::vector<std::string> levelWords);
    void RevealWord(const std::string& word, bool animation = false);
    void RevealCharacter(const std::string& word, int i);

private:
    void OnCreated() override;
    void OnStart() override;
    void InitDisplay();
    void generateAllBlock();
    CompetitionLetterBox& Box(int index);
    SceneObject& SubView(int index);
    void ScrollTo(int firstBox);
};

/// Scrolls the list by a drag on it or on its knot, flings it, and glides it to a revealed word.
class CompetitionViewSwipe : public Component {
public:
    static constexpr float thresHold = 0.15f;

    Ref<SceneObject> View;
    Ref<SceneObject> Handle;
    Ref<CompetitionModeDisplay> DisplayController;
    bool isTouchDown = false;
    bool knotSlide = false;
    bool usingThisInput = false;
    Vec2 lastTouchPos;
    Vec2 delta;
    Vec2 cachedDeltaPos;
    float speed = 0;
    float handleHeight = -0.4f;

private:
    void OnStart() override;
    void OnUpdate() override;
    void SetListY(float y);
    void SetKnotY(float y);
    float Travel() const;
};

} // namespace quorvel
