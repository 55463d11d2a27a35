#pragma once

#include "game/meanings/DictionaryMgr.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

class Canvas;
class DictionaryScroller;
class DotMenu;
class TextLabel;
class Toggle;

/// What words mean, one to a page. The words of a level get a title, arrows and dots; the two that cross on a tile get
/// a tab each. DictionaryMgr opens and fills it.
class DictionaryUI : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    /// Fills it, and does not show it. With no words the pages stay as they were.
    void Open(const std::vector<std::string>& wordsToShow, bool onBoard, bool bonusWord);
    void Close();

    /// It gives up, with a message, when the words take too long.
    void ShowLoading();
    void HideLoading();

    const std::vector<DictionaryMgr::WordEntry>& Words() const { return words; }
    /// Brings the title, dots, arrows and tabs into line with that page.
    void UpdateCurrentWordIndex(int index);

    bool IsDragging = false;

private:
    static constexpr float TimeOut = 5;

    void Init() override;
    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;

    void ResetUIDictionary();
    void UpdateUIDictionary();
    void EndLoadingTimeOut(bool isTimeOut);

    void OnButtonPreviousWord() { TurnTo(currentIndexWord - 1); }
    void OnButtonNextWord() { TurnTo(currentIndexWord + 1); }
    void OnButtonWord_1(bool active);
    void OnButtonWord_2(bool active);
    /// At once, if there is such a page. A list that is being dragged stays under the finger.
    void TurnTo(int index);
    bool HasPage(int index) const { return index >= 0 && index < std::ssize(words); }

    kit::Piece Pages();
    kit::Piece WordTab(Ref<Toggle>* toggle, Ref<TextLabel>* word);

    Ref<Canvas> CanvasDictionary;
    Ref<SceneObject> TransformBox;
    Ref<SceneObject> TransformScroll;
    Ref<DictionaryScroller> DicScroller;
    Ref<SceneObject> LoadingObj;
    Ref<TextLabel> CurrentWord;
    Ref<SceneObject> ButtonPrevious;
    Ref<SceneObject> ButtonNext;
    Ref<DotMenu> DotMenuUI;
    Ref<SceneObject> Toggle2Words;
    Ref<Toggle> Toggle_Word_1;
    Ref<Toggle> Toggle_Word_2;
    Ref<TextLabel> Word_1;
    Ref<TextLabel> Word_2;

    std::vector<DictionaryMgr::WordEntry> words;
    int currentIndexWord = 0;
    bool isOnBoard = false;
    bool isBonusWord = false;
    bool isCountTime = false;
    float timeCount = 0;
};

namespace UIWrapper {
/// Made and shown first if it never was.
Ref<DictionaryUI> GetDictionaryUI();
} // namespace UIWrapper

} // namespace quorvel
