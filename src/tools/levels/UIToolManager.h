#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "tools/editor/GridViews.h"
#include "tools/levels/LevelTool.h"

#include <functional>
#include <string>

namespace quorvel {

class Button;
class CompetitionModeDisplay;
class StandaloneAutoPlay;
class PopupCompetitionTimeOver;
class Slider;
class TextInput;
class TextLabel;
class Toggle;

/// Pans the map under the pointer, on the axes that are switched on.
class MapScroll : public Component, public DragHandler {
public:
    Ref<SceneObject> Content;
    bool vertical = true;
    bool horizontal = true;

    void OnDrag(Vec2 point, Vec2 delta) override;
};

/// The message box: a text and OK.
class MessageBox : public Component {
public:
    Ref<Button> BtnOk;
    Ref<TextLabel> TxtContent;

    void SetContentMessage(const std::string& text);
    void Show(const std::string& text);
};

/// The question box: a text, OK, which runs the stored action, and Cancel.
class QuestionBox : public Component {
public:
    Ref<Button> BtnOk;
    Ref<Button> BtnCancel;
    Ref<TextLabel> TxtContent;
    std::function<void()> callBack;

    /// Without an action, the one stored before stays.
    void SetMessageContent(const std::string& text, std::function<void()> action = {});
    void OnOk();
    void OnCancel();
};

/// The panel of other layouts and of the grid's modes.
class UICustomLevel : public Component {
public:
    Ref<SceneObject> PanelCustomLevel;
    Ref<Toggle> ToggleDrawBoard;
    Ref<Toggle> ToggleVertical;
    Ref<Toggle> ToggleHorizontal;
    Ref<Slider> SilderSizeMap;
    Ref<MapScroll> ScrollRectMap;
    Ref<SceneObject> ContentMap;

    void ActiveScroll(bool on);
};

/// The level tool's one screen.
class UIToolManager : public Component {
public:
    static UIToolManager& Build(SceneObject& parent, LevelTool& tool);

    explicit UIToolManager(LevelTool& tool) : tool(tool) {}

    Ref<TextInput> InputLevel;
    Ref<TextLabel> TxtAllWords;
    Ref<TextLabel> TxtCheckData;
    Ref<TextLabel> TxtAutoGenerateChapter;
    Ref<TextLabel> TxtPage;
    Ref<TextLabel> TxtChapter;
    Ref<SceneObject> PanelShowDataLevels;
    Ref<SceneObject> ParentScrollView;
    Ref<SceneObject> ContentShowDataLevel;
    Ref<Slider> SliderSizePanelShowDataLevel;
    Ref<MatrixBoxsView> matrixBoxs;
    Ref<UICustomLevel> customLevel;
    Ref<MessageBox> MessageBoxScript;
    Ref<QuestionBox> QuestionBoxScript;
    Ref<PopupCompetitionTimeOver> TimeOverPopup;
    /// What the time-over sample shows: the score, the week's score and, until they are counted in, the seconds left.
    std::shared_ptr<std::vector<std::string>> timeOverTexts;
    Ref<CompetitionModeDisplay> ChallengeList;
    Ref<StandaloneAutoPlay> AutoPlay;
    Ref<TextLabel> TxtAutoPlayWord;

    void SetLevelInputField(int level);
    void ShowDataLevels();
    void BackShowDataLevels();
    void FixLevel(int numberLevel);
    void ShowTimeOver();
    /// The level's words as the challenge mode lists them, revealed one by one.
    void ShowChallengeList();
    void RevealNextWord();
    void HideChallengeList();
    /// The hand tracing the level's first word over a wheel of its longest one's letters.
    void ShowAutoPlay();
    void PlayAutoPlay();
    void HideAutoPlay();

private:
    void OnCreated() override;
    void OnUpdate() override;
    void Compose();
    void CheckData();
    void ShowDataLevel(const OverviewBoard& shown, float& distanceLevel);
    void ShowGrid(bool shown);
    void Refresh();

    LevelTool& tool;
    int revealed = 0;
};

/// The zoom of both sliders: whole above 0.95, else the value, but never under a half.
float ZoomOf(float value);

} // namespace quorvel
