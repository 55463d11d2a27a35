/*
 * Builds the level tool's screen and turns its buttons, toggles and sliders into calls on the
 * LevelTool and its manager. The whole screen is composed once, hidden panels included, and the
 * parts that later handlers show, hide or refill are kept as references. Changes come back through
 * the tool's events, which refresh the labels or open the message and question boxes. The chapter
 * overview is filled again from the tool's page at each showing. The challenge list and the
 * autoplay demo stand outside the screen's object, and the screen's canvas is switched off while
 * one of them shows.
 */
#include "tools/levels/UIToolManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/graphics/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Toggle.h"
#include "game/levels/WordText.h"
#include "game/wheel/BoxGenerator.h"
#include "theme/Sprites.h"
#include "tools/challenge/CompetitionModeDisplay.h"
#include "tools/challenge/PopupCompetitionTimeOver.h"
#include "tools/frametime/StandaloneAutoPlay.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

using namespace kit;

// Half of the height goes into the map's offset from the top, -380 - 1320 / 2 = -1040, so the
// map's upper edge stays in place when the height changes.
constexpr Vec2 MapSize{1242, 1320};
/// At a zoom of 1 the map shows the middle of the grid, where layouts begin; at a half, nearly all of it.
constexpr float MapScale = 0.75f;
// From the centre of one overview cell to the next. The cells are 110 wide, which leaves a gap of
// 10.
constexpr float OverviewStep = 120;
constexpr Finish Failed{theme::Berry, theme::Night, theme::White};
constexpr Color CheckOk{0, 1, 0, 1};
constexpr Color CheckFailed{1, 0, 0, 1};

Piece ToolButton(std::string name, std::string text, Action onClick, Finish style = Secondary)
{
    return kit::Button{.name = std::move(name),
                       .text = std::move(text),
                       .style = style,
                       .size = {{270, 120}, 40},
                       .onClick = std::move(onClick),
                       .repeats = true};
}

Piece Labelled(std::string text, Piece control)
{
    return Row(Note{.text = std::move(text), .align = Align::Start} | Width(420), std::move(control));
}

/// A track that the pointer sets from 0 to 1, with a knob.
Piece ZoomSlider(Ref<Slider>* into, std::string name, std::function<void(float)> onChange)
{
    // The function runs when the piece is built, not when ZoomSlider is called, so the Ref behind
    // `into` must still exist then and is filled from that moment on.
    return Custom{
        std::move(name), [into, onChange](SceneObject& object) {
            object.SetSizeDelta({480, 84});
            Surface{.shape = theme::Pill(),
                    .color = theme::PaperEdge,
                    .margin = Insets::Symmetric(0, 30),
                    .blocksPointer = true}
                .Build(object);
            const Ref knob = kit::Picture{.sprite = theme::Disc(), .size = {72, 72}, .tint = theme::Sky}.Build(object);
            Slider& slider = object.Add<Slider>();
            *into = slider;
            // The knob is moved by its anchors alone, as a fraction of the track: 0.25 puts it 120
            // units from the left end of the 480. It needs no new calculation if the track's width
            // changes.
            const auto place = [knob](float value) {
                knob->SetAnchors({value, 0.5f}, {value, 0.5f});
                knob->SetAnchoredPosition({});
            };
            slider.OnValueChanged.Add(slider, [place, onChange](float value) {
                place(value);
                onChange(value);
            });
            // The handler is already attached, so a change reported here would run onChange during
            // the build. What it scales must exist by then, which is why both sliders are composed
            // after the map and the boards. The knob is then placed directly, so its position
            // doesn't depend on such a report.
            slider.SetValue(1);
            place(1);
        }};
}

} // namespace

float ZoomOf(float value)
{
    // A slider at 0.97 gives 1, 0.7 stays 0.7, and 0.2 gives 0.5. The jump near the end makes the
    // full size reachable without pulling the knob to the very end. On the map the result is
    // multiplied by MapScale, so its scale runs from 0.375 to 0.75.
    return value > 0.95f ? 1.f : std::max(value, 0.5f);
}

void MapScroll::OnDrag(Vec2 point, Vec2 delta)
{
    // The local position is measured in the parent's space, so the drag is divided by the parent's
    // world scale and not by the content's own, which holds the zoom. With a parent scale of 0.5,
    // a drag of 10 becomes a local step of 20, which is 10 again in the world. An axis that is
    // switched off gets a step of 0.
    const Vec2 scale = Content->Parent()->WorldScale();
    const Vec2 step{horizontal ? delta.x / scale.x : 0, vertical ? delta.y / scale.y : 0};
    Content->SetLocalPosition(Content->LocalPosition() + step);
}

void MessageBox::SetContentMessage(const std::string& text)
{
    TxtContent->SetText(text);
}

void MessageBox::Show(const std::string& text)
{
    // The log keeps what the designer was told, after the box is gone.
    Log::Info(fmt::format("Level tool: {}", text));
    SetContentMessage(text);
    Object().SetActive(true);
}

void QuestionBox::SetMessageContent(const std::string& text, std::function<void()> action)
{
    // Setting the text also opens the box; there is no separate call for showing it.
    Object().SetActive(true);
    TxtContent->SetText(text);
    if (action)
        callBack = std::move(action);
}

void QuestionBox::OnOk()
{
    // The action is taken out of callBack before it runs, so it runs once: a further OK without a
    // new action just closes the box.
    if (auto action = std::exchange(callBack, {}))
        action();
    Object().SetActive(false);
}

void QuestionBox::OnCancel()
{
    // The stored action isn't run. It stays in callBack until the next question's action replaces
    // it.
    Object().SetActive(false);
}

// Combines the grid's wish with the designer's toggles. The grid can switch panning off and on
// again, and the toggles' choice comes back by itself because it is read here each time. With `on`
// true, the vertical toggle off and the horizontal one on, the map pans sideways only.
void UICustomLevel::ActiveScroll(bool on)
{
    ScrollRectMap->vertical = on && ToggleVertical->IsOn();
    ScrollRectMap->horizontal = on && ToggleHorizontal->IsOn();
}

// The component keeps a reference to the tool, not a copy, so the tool must outlive the screen.
UIToolManager& UIToolManager::Build(SceneObject& parent, LevelTool& tool)
{
    SceneObject& screen = parent.AddChild("LevelTool");
    screen.Add<Canvas>(0);
    screen.Add<CanvasScaler>();
    return screen.Add<UIToolManager>(tool);
}

void UIToolManager::OnCreated()
{
    // Composing comes first, since the handlers below and Refresh use the labels and boxes that it
    // creates.
    Compose();
    tool.OnMessage.Add(*this, [this](const std::string& text) { MessageBoxScript->Show(text); });
    tool.OnQuestion.Add(*this, [this](const std::string& text) {
        // The tool gets its answer only when OK runs this action; Cancel closes the box without a
        // call to the tool.
        QuestionBoxScript->SetMessageContent(text, [this] { tool.AnswerQuestion(true); });
    });
    tool.OnChapterChanged.Add(*this, [this] { Refresh(); });
    tool.manager.OnGenerated.Add(*this, [this] { Refresh(); });
    tool.manager.OnReset.Add(*this, [this] { Refresh(); });
    // Fills the labels with the state that the tool already had before the handlers were attached.
    Refresh();
}

// Builds every part once. The pieces fill the Refs given as `into` while they are built, but the
// button handlers read those Refs when pressed. A button may therefore refer to something composed
// further down, as "Layouts" does with PanelCustomLevel. The dialog boxes are added last so that
// they lie over the rest of the screen.
void UIToolManager::Compose()
{
    auto& custom = Object().Add<UICustomLevel>();
    customLevel = custom;
    Ref<PillButton> autoGenerate;
    const auto map =
        Custom{"Map", [this, &custom](SceneObject& object) {
                   object.SetSizeDelta(MapSize);
                   object.Add<Clip>();
                   Surface{.shape = theme::RoundedBox(0), .color = theme::Paper, .blocksPointer = true}.Build(object);
                   // Zoom and panning both act on this child, while the clip and the surface that
                   // takes the pointer stay on the map object, which keeps its size.
                   SceneObject& content = object.AddChild("ContentMap");
                   content.SetLocalScale(MapScale);
                   custom.ContentMap = content;
                   MatrixBoxsView& grid = content.AddChild<MatrixBoxsView>("Grid", tool.manager);
                   matrixBoxs = grid;
                   // The grid keeps this function after Compose has returned. That works because
                   // `custom` refers to the component itself and not to a local object.
                   grid.activeScroll = [&custom](bool on) { custom.ActiveScroll(on); };
                   MapScroll& scroll = object.Add<MapScroll>();
                   scroll.Content = content;
                   custom.ScrollRectMap = scroll;
               }};

    kit::Compose(
        Object(), kit::Screen{.backdrop = {}},
        Surface{.shape = theme::RoundedBox(0), .color = theme::Sand, .blocksPointer = true},
        Text{.into = &TxtAllWords, .style = theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start)} |
            Size({1180, 200}) | At(Anchor::Top, {0, -130}),
        Row(ToolButton("BtnPreviousLevel", "Level -", [this] { tool.PreviousLevel(); }),
            TextField{.into = &InputLevel, .name = "InputLevel", .placeholder = "Level"} | Size({240, 120}),
            ToolButton("BtnNextLevel", "Level +", [this] { tool.NextLevel(); }),
            ToolButton(
                "BtnGenOneLevel", "Generate", [this] { tool.GenerateOneLevel(InputLevel->Text()); }, Primary)) |
            Spacing(Step) | At(Anchor::Top, {0, -300}),
        map | At(Anchor::Top, {0, -380 - MapSize.y / 2}),
        Row(ToolButton("BtnPreviousChapter", "Chapter -", [this] { tool.PreviousChapter(); }),
            kit::Button{.into = &autoGenerate,
                        .name = "BtnAutoGenAllLevel",
                        .text = "Generate\n Chapter 0",
                        .style = Primary,
                        .size = {{330, 150}, 40},
                        .onClick = [this] { tool.CheckGenerateAllLevel(); }},
            ToolButton("BtnNextChapter", "Chapter +", [this] { tool.NextChapter(); })) |
            Spacing(Step) | At(Anchor::Bottom, {0, 460}),
        Row(ToolButton(
                "BtnSaveLevel", "Save", [this] { tool.SaveLevelData(); }, Primary),
            ToolButton("BtnCheckData", "Check", [this] { CheckData(); }),
            ToolButton("BtnShowDataLevels", "Boards", [this] { ShowDataLevels(); }),
            ToolButton("BtnCustomLevel", "Layouts", [this] { customLevel->PanelCustomLevel->SetActive(true); })) |
            Spacing(Step) | At(Anchor::Bottom, {0, 300}),
        Text{.into = &TxtCheckData, .style = theme::OnPaper(theme::TextSize::Body)} | Size({600, 72}) |
            At(Anchor::Bottom, {0, 200}));
    // Refresh replaces the button's first text, with its "Chapter 0", through this label, so the
    // button itself needn't be kept.
    TxtAutoGenerateChapter = autoGenerate->Label;

    // The panel of other layouts.
    SceneObject& panel = Object().AddChild("PanelCustomLevel");
    panel.Fill();
    // Both scroll toggles start on, as the two flags of MapScroll do, so they agree before the
    // first change. Their handlers ignore the value passed in and let ActiveScroll read both
    // toggles again, which relies on a toggle already holding its new state when it reports.
    kit::Compose(
        panel, Dialog{.heading = "Layouts", .onClose = [this] { customLevel->PanelCustomLevel->SetActive(false); }},
        Labelled("Board frame", kit::Toggle{.into = &custom.ToggleDrawBoard,
                                            .name = "ToggleDrawBoard",
                                            .onChange = [this](bool on) { matrixBoxs->IsDrawBoard = on; }}),
        Labelled("Scroll down", kit::Toggle{.into = &custom.ToggleVertical,
                                            .name = "ToggleVertical",
                                            .on = true,
                                            .onChange = [this](bool) { customLevel->ActiveScroll(true); }}),
        Labelled("Scroll across", kit::Toggle{.into = &custom.ToggleHorizontal,
                                              .name = "ToggleHorizontal",
                                              .on = true,
                                              .onChange = [this](bool) { customLevel->ActiveScroll(true); }}),
        Labelled("Zoom",
                 ZoomSlider(&custom.SilderSizeMap, "SilderSizeMap",
                            [this](float value) { customLevel->ContentMap->SetLocalScale(MapScale * ZoomOf(value)); })),
        Row(ToolButton("BtnShowWordIndex", "Indexes", [this] { matrixBoxs->ShowIndexWords(); }),
            ToolButton("BtnGenerateOtherWay", "Other way", [this] { tool.manager.GenerateOtherWays(); })),
        Row(ToolButton("BtnGenerateOtherBestWay", "Other best", [this] { tool.manager.GenerateOtherBestWays(); }),
            ToolButton("BtnGenerateLongestWordtWay", "Longest",
                       [this] { tool.manager.GenerateOtherLongestWordWays(); })),
        Row(ToolButton(
                "BtnChallengeList", "Word list", [this] { ShowChallengeList(); }, Quiet),
            ToolButton(
                "BtnChallengeTimeOver", "Time over", [this] { ShowTimeOver(); }, Quiet)),
        ToolButton(
            "BtnAutoPlay", "Autoplay", [this] { ShowAutoPlay(); }, Quiet));
    custom.PanelCustomLevel = panel;
    panel.SetActive(false);

    // The chapter overview.
    SceneObject& overview = Object().AddChild("PanelShowDataLevels");
    overview.Fill();
    kit::Compose(overview, kit::Screen{.backdrop = {}},
                 Surface{.shape = theme::RoundedBox(0), .color = theme::Paper, .blocksPointer = true},
                 Row(Text{.into = &TxtChapter, .style = theme::OnPaper(theme::TextSize::Body)},
                     Text{.into = &TxtPage, .style = theme::OnPaper(theme::TextSize::Body)}) |
                     At(Anchor::Top, {0, -110}),
                 Custom{"Boards",
                        [this](SceneObject& object) {
                            object.Fill({0, 420, 0, 200});
                            object.Add<Clip>();
                            Surface{.shape = theme::RoundedBox(0), .color = theme::Sand, .blocksPointer = true}.Build(
                                object);
                            ScrollView& scroll = object.Add<ScrollView>();
                            ContentShowDataLevel = scroll.Content();
                            // The boards get a parent of their own inside the scroll content.
                            // ShowDataLevels can clear it and the slider can scale it, while the
                            // content itself keeps the height that sets how far one can scroll.
                            ParentScrollView = ContentShowDataLevel->AddChild("Boards");
                            // The first board's title stands above its origin.
                            ParentScrollView->Place(Anchor::Top, {0, -120});
                        }},
                 Row(ToolButton("BtnPreviousPage", "Page -",
                                [this] {
                                    // The overview is rebuilt only if the tool returns true;
                                    // otherwise the page on show stays as it is.
                                    if (tool.ShowDataPrevPage())
                                        ShowDataLevels();
                                }),
                     ToolButton("BtnNextPage", "Page +",
                                [this] {
                                    if (tool.ShowDataNextPage())
                                        ShowDataLevels();
                                }),
                     ToolButton(
                         "BtnBackShowDataLevels", "Back", [this] { BackShowDataLevels(); }, Quiet)) |
                     Spacing(Step) | At(Anchor::Bottom, {0, 300}),
                 ZoomSlider(&SliderSizePanelShowDataLevel, "SliderSizePanelShowDataLevel", [this](float value) {
                     ParentScrollView->SetLocalScale(ZoomOf(value));
                 }) | At(Anchor::Bottom, {0, 200}));
    PanelShowDataLevels = overview;
    overview.SetActive(false);

    // The challenge mode's time-over popup, which no screen of the game opens, shown here with a sample score.
    TimeOverPopup = Object().Instantiate("PopupCompetitionTimeOver", [](SceneObject& object) {
        object.Fill();
        PopupCompetitionTimeOver& popup = object.Add<PopupCompetitionTimeOver>();
        popup.Build();
        object.SetActive(false);
        return Ref(popup);
    });

    // The challenge mode's word list, in the world, with its own buttons over it.
    SceneObject& challenge = Scene::Root().AddChild("ChallengeList");
    // The display and its controls share one parent directly under the scene's root, not under the
    // screen. ShowChallengeList and HideChallengeList switch that parent, and so both at once.
    ChallengeList = challenge.AddChild<CompetitionModeDisplay>("Display");
    CompetitionViewSwipe& swipe = ChallengeList->Object().Add<CompetitionViewSwipe>();
    // These Refs are copied here, so the display must have its Parent and Knot by the time
    // AddChild returns.
    swipe.View = ChallengeList->Parent;
    swipe.Handle = ChallengeList->Knot;
    swipe.DisplayController = ChallengeList;
    SceneObject& controls = challenge.AddChild("Controls");
    // The buttons need a canvas of their own, because the screen's canvas is off while the list
    // shows.
    controls.Add<Canvas>(1);
    controls.Add<CanvasScaler>();
    kit::Compose(controls, kit::Screen{.backdrop = {}},
                 Row(ToolButton("BtnRevealWord", "Reveal", [this] { RevealNextWord(); }),
                     ToolButton(
                         "BtnBackChallenge", "Back", [this] { HideChallengeList(); }, Quiet)) |
                     Spacing(Step) | At(Anchor::Bottom, {0, 300}));
    challenge.SetActive(false);

    // The autoplay demo over a letter wheel, in the world.
    SceneObject& demo = Scene::Root().AddChild("AutoPlayDemo");
    BoxGenerator& wheel = demo.Instantiate("Wheel", BoxGenerator::Build);
    wheel.Object().SetLocalPosition({0, -3});
    SceneObject& hand = demo.AddChild("Hand");
    // The size is in world units, unlike the hundreds used on the canvases. With the pivot at the
    // fingertip, positioning the hand puts the fingertip, not the middle of the picture, on that
    // point.
    hand.SetSizeDelta({2.2f, 2.2f}).SetPivot(theme::Art::HandFingertip);
    hand.Add<Image>(theme::Art::Hand());
    AutoPlay = demo.Add<StandaloneAutoPlay>();
    AutoPlay->CurBoxGenerator = wheel;
    AutoPlay->Hand = hand;
    SceneObject& demoControls = demo.AddChild("Controls");
    demoControls.Add<Canvas>(1);
    demoControls.Add<CanvasScaler>();
    kit::Compose(demoControls, kit::Screen{.backdrop = {}},
                 Text{.into = &TxtAutoPlayWord, .style = theme::OnScenery(theme::TextSize::Heading)} |
                     At(Anchor::Top, {0, -300}),
                 Row(ToolButton("BtnPlayAutoPlay", "Play", [this] { PlayAutoPlay(); }),
                     ToolButton(
                         "BtnBackAutoPlay", "Back", [this] { HideAutoPlay(); }, Quiet)) |
                     Spacing(Step) | At(Anchor::Bottom, {0, 300}));
    demo.SetActive(false);

    // The two dialog boxes, over everything.
    SceneObject& message = Object().AddChild("MessageBox");
    message.Fill();
    MessageBox& messageBox = message.Add<MessageBox>();
    kit::Compose(message, Dialog{.heading = "Level tool"}, Body{.into = &messageBox.TxtContent},
                 kit::Button{.into = &messageBox.BtnOk, .name = "OK", .text = "OK", .onClick = [&message] {
                                 message.SetActive(false);
                             }});
    MessageBoxScript = messageBox;
    message.SetActive(false);

    SceneObject& question = Object().AddChild("QuestionBox");
    question.Fill();
    QuestionBox& questionBox = question.Add<QuestionBox>();
    kit::Compose(
        question, Dialog{.heading = "Level tool"}, Body{.into = &questionBox.TxtContent},
        Row(kit::Button{.into = &questionBox.BtnCancel,
                        .name = "Cancel",
                        .text = "Cancel",
                        .style = Quiet,
                        .onClick = [&questionBox] { questionBox.OnCancel(); }},
            kit::Button{.into = &questionBox.BtnOk, .name = "Replace", .text = "Replace", .onClick = [&questionBox] {
                            questionBox.OnOk();
                        }}));
    QuestionBoxScript = questionBox;
    question.SetActive(false);
}

void UIToolManager::Refresh()
{
    TxtAllWords->SetText(tool.manager.TxtAllWords);
    TxtAutoGenerateChapter->SetText(tool.TxtAutoGenerateChapter());
    // A number being typed isn't overwritten when a generation or a change of chapter refreshes
    // the screen.
    if (!InputLevel->HasFocus())
        InputLevel->SetText(std::to_string(tool.CurrentLevel()));
}

void UIToolManager::SetLevelInputField(int level)
{
    tool.SetLevelInputField(level);
    // Unlike Refresh, this writes the field even while it has the focus, as the level was set on
    // purpose.
    InputLevel->SetText(std::to_string(level));
}

void UIToolManager::OnUpdate()
{
    if (!Keyboard::WentDown(Key::A))
        return;
    // The stored board of the current level shows at every second press.
    if (const auto stored = tool.ToggleStoredBoard()) {
        // The layer is hidden, not emptied, so the next press can bring it back without building
        // it again.
        matrixBoxs->LetterLayer->SetActive(false);
        matrixBoxs->SetDataFinal(*stored);
    } else {
        matrixBoxs->LetterLayer->SetActive(true);
    }
}

// Switches what the grid shows, then runs the check and colours its verdict. Without words the
// grid is left alone, but the check still runs and its result is shown.
void UIToolManager::CheckData()
{
    // Read before CheckDataMatrix is called, so the display follows the state from before the
    // check, whatever the check does to the flag.
    const bool showsTest = tool.isCheckDataMatrix;
    if (!tool.manager.levelData.Words.empty()) {
        matrixBoxs->LetterLayer->SetActive(!showsTest);
        if (showsTest)
            matrixBoxs->SetDataTestMatrix();
        else
            matrixBoxs->ResetShowData();
    }
    const bool ok = tool.CheckDataMatrix();
    TxtCheckData->SetText(ok ? "OK" : "FAILED");
    // The label's present style is copied and given a new colour, which keeps its size and
    // alignment.
    TextStyle style = TxtCheckData->Style();
    style.color = ok ? CheckOk : CheckFailed;
    TxtCheckData->SetStyle(style);
}

void UIToolManager::ShowGrid(bool shown)
{
    customLevel->ContentMap->SetActive(shown);
}

// Opens the overview or, if it is open, fills it with the tool's present page. Without a page
// nothing changes, so a panel already open keeps its boards.
void UIToolManager::ShowDataLevels()
{
    const auto page = tool.ShowDataLevels();
    if (!page)
        return;
    // The boards of the last showing go first, as the new ones are built under the same parent.
    for (const auto& child : ParentScrollView->Children())
        child->Destroy();
    PanelShowDataLevels->SetActive(true);
    ShowGrid(false);
    TxtPage->SetText(fmt::format("____PAGE{}____", tool.indexPageShow));
    TxtChapter->SetText(fmt::format("____CHAPTER{}____", tool.CurrentChapter));
    // The depth at which the next board's first row stands; ShowDataLevel moves it on. Boards with
    // a w of 5 and 6 take it from 200 to 200 + 600 + 200 = 1000 and then to 1000 + 720 + 200 =
    // 1920, which makes the content 2120 high.
    float distanceLevel = 200;
    for (const auto& board : *page)
        ShowDataLevel(board, distanceLevel);
    ContentShowDataLevel->SetSizeDelta({0, distanceLevel + 200});
}

// Draws one board with its title, verdict and Fix button, then moves distanceLevel past it. Here x
// counts the rows downwards and y the columns to the right, so w is the board's height on the
// screen and h its width.
void UIToolManager::ShowDataLevel(const OverviewBoard& shown, float& distanceLevel)
{
    const Level& board = shown.board;
    SceneObject& parent = *ParentScrollView;
    // Below four columns the board starts one step left of the centre. From four on, the start
    // moves left with each further column, 0 for an h of 4 and -240 for 6, so the last column
    // always stands at 360.
    const float firstX = board.h >= 4 ? -OverviewStep * (board.h - 4) : -OverviewStep;
    const float top = 150 - distanceLevel;
    (Text{.text = fmt::format("_____Level {}_____", shown.level), .style = theme::OnPaper(theme::TextSize::Body)} |
     At(Anchor::Center, {-250, top}))
        .Build(parent);
    for (int x = 0; x < board.w; ++x) {
        for (int y = 0; y < board.h; ++y) {
            const BoxInfo& cell = board.At(x, y);
            // An empty cell is skipped but keeps its place, since positions come from x and y and
            // not from a count of the cells drawn.
            if (cell.IsEmpty())
                continue;
            (Stack(Surface{.shape = theme::RoundedBox(12), .color = theme::Paper},
                   Text{.text = UpperCaseWord(cell.v), .style = theme::OnPaper(theme::TextSize::Heading)}) |
             Size({110, 110}) | At(Anchor::Center, {firstX + OverviewStep * y, -OverviewStep * x - distanceLevel}))
                .Build(parent);
        }
    }
    (Tag{.text = shown.IsOk ? "passed" : "failed", .color = shown.IsOk ? theme::Leaf : theme::Berry} |
     // Clear of the Fix button, also for the wider "passed".
     At(Anchor::Center, {170, top}))
        .Build(parent);
    // Positions count from 0 and FixLevel's numbers from 1, so position 0 gets the button "Fix1".
    // The handler copies the number, because `shown` belongs to a page that is gone by the time
    // the button is pressed. The level's own number appears just in the title.
    const int numberLevel = shown.position + 1;
    (ToolButton(
         fmt::format("Fix{}", numberLevel), "Fix", [this, numberLevel] { FixLevel(numberLevel); },
         shown.IsOk ? Secondary : Failed) |
     At(Anchor::Center, {400, top}))
        .Build(parent);
    // The extra 200 makes room for the next title: the next first row stands 320 below this
    // board's last one, and its title 170 below it.
    distanceLevel += board.w * OverviewStep + 200;
}

void UIToolManager::ShowTimeOver()
{
    customLevel->PanelCustomLevel->SetActive(false);
    // The popup is given this same vector, not a copy of its texts. A new one is made at each
    // showing, so the sample starts from these values again.
    timeOverTexts = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"120", "900", "150"});
    TimeOverPopup->Show({.Datas = PopupCompetitionTimeOver::PopupData{timeOverTexts}});
}

void UIToolManager::ShowChallengeList()
{
    customLevel->PanelCustomLevel->SetActive(false);
    // Only the canvas is disabled. The screen's object stays active, and HideChallengeList just
    // enables the canvas again.
    Object().Get<Canvas>()->SetEnabled(false);
    ChallengeList->Object().Parent()->SetActive(true);
    ChallengeList->SetDisplayLevel(tool.manager.levelData.Words);
    // The count is an index into the display's words, so it starts over with each new list.
    revealed = 0;
}

void UIToolManager::RevealNextWord()
{
    const auto& words = ChallengeList->words;
    // Follows the order of the display's own list, which needn't be taken as the level's. Once all
    // the words are revealed, further presses do nothing.
    if (revealed < std::ssize(words))
        ChallengeList->RevealWord(words[revealed++]);
}

void UIToolManager::HideChallengeList()
{
    ChallengeList->Object().Parent()->SetActive(false);
    Object().Get<Canvas>()->SetEnabled(true);
}

void UIToolManager::ShowAutoPlay()
{
    customLevel->PanelCustomLevel->SetActive(false);
    Object().Get<Canvas>()->SetEnabled(false);
    AutoPlay->Object().SetActive(true);
    const auto& words = tool.manager.levelData.Words;
    // Of several longest words the first is taken: SUN, STONE, NOTES gives STONE. A level without
    // words gives end(), which must not be dereferenced, hence the test in the next line.
    const auto longest = std::ranges::max_element(words, {}, &std::string::size);
    AutoPlay->CurBoxGenerator->CreateSelectBox(longest == words.end() ? "" : *longest, 0);
    TxtAutoPlayWord->SetText(words.empty() ? "" : words.front());
    PlayAutoPlay();
}

void UIToolManager::PlayAutoPlay()
{
    // The label itself holds the word to trace, so Play repeats the word that ShowAutoPlay put
    // there. With no words the label is empty and the hand isn't started.
    if (!TxtAutoPlayWord->Text().empty())
        AutoPlay->PlayTutorialForWord(TxtAutoPlayWord->Text());
}

void UIToolManager::HideAutoPlay()
{
    AutoPlay->Object().SetActive(false);
    Object().Get<Canvas>()->SetEnabled(true);
}

void UIToolManager::BackShowDataLevels()
{
    // The boards stay in the hidden panel until the next showing clears them.
    PanelShowDataLevels->SetActive(false);
    ShowGrid(true);
}

// Called by a board's Fix button with its place on the overview, counted from 1. The overview
// closes first, so the grid is back before the tool starts on the level.
void UIToolManager::FixLevel(int numberLevel)
{
    BackShowDataLevels();
    tool.FixLevel(numberLevel);
    // The level is read after the fix, so the field shows the one the tool ended on.
    SetLevelInputField(tool.CurrentLevel());
}

} // namespace quorvel
