/*
 * Shows a word on a bar sized to fit it, and plays a short animation for a correct or a wrong one.
 * The tween verdict holds the current animation, and new text or a new verdict completes it first.
 * A delayed Reset during an animation only sets isDelayShowAnim, and EndVerdict does the clearing
 * when the animation ends.
 */
#include "game/wheel/TextDisplayUI.h"

#include "game/WorldLayout.h"
#include "game/levels/WordText.h"
#include "game/ports/TutorialPort.h"
#include "theme/Shapes.h"
#include "theme/Type.h"

namespace quorvel {
namespace {

constexpr float BarHeight = 120;

float BarWidth(const std::string& word)
{
    // An estimate by letter: "WIN" gives 30 + 95 + 40 + 75 = 240. Words of one or two letters get
    // a wider margin, so "HI" gives 60 + 75 + 40 = 175.
    float width = word.size() <= 2 ? 60 : 30;
    for (const char letter : UpperCaseWord(word))
        width += letter == 'I' ? 40.f : letter == 'W' ? 95.f : 75.f;
    return width;
}

} // namespace

TextDisplayUI& TextDisplayUI::Build(SceneObject& object)
{
    TextStyle style = theme::OneLine(theme::OnPaper(theme::TextSize::Title, theme::White));
    style.letterSpacing = 4;

    TextDisplayUI& display = object.SetLocalScale(WorldLayout::UnitsPerCanvasUnit).Add<TextDisplayUI>();
    display.canvas = object.Add<Canvas>(theme::Order::GuessText);
    display.ParentDisplayUI = object.AddChild("Box");
    display.ImgBGTitleRect = display.ParentDisplayUI->AddChild("Bar");
    display.ImgBG = display.ImgBGTitleRect->Add<Image>(theme::Pill());
    display.text = display.ParentDisplayUI->AddChild<TextLabel>("Word", "", style);
    display.Reset(false);
    return display;
}

void TextDisplayUI::SetString(const std::string& newString)
{
    // Has to come before the new text is set: completing the animation may carry out a delayed
    // clear, which would otherwise wipe the new word.
    verdict.Kill(Complete::Yes);
    text->SetText(EscapeMarkup(newString));
    // For an empty string the bar keeps its width and colour; Reset is what collapses it.
    if (!newString.empty())
        SetupInputContent(newString);
}

void TextDisplayUI::SetupInputContent(const std::string& content)
{
    ImgBG->Tint = theme::Sky;
    SetBarWidth(BarWidth(content));
}

void TextDisplayUI::SetBarWidth(float width)
{
    ImgBGTitleRect->SetSizeDelta({width, BarHeight});
}

void TextDisplayUI::Reset(bool isDelay)
{
    // A delay is honoured only while an animation runs. Otherwise nothing would ever call
    // EndVerdict, so the text is cleared at once.
    isDelayShowAnim = isDelay && verdict;
    if (isDelayShowAnim)
        return;
    text->SetText("");
    SetBarWidth(0);
}

void TextDisplayUI::SetupAnimationCorrect(Action callBack)
{
    BeginVerdict(theme::Leaf);
    verdict = Tweens::NewSequence(*this)
                  .Append(Tweens::Scale(*ParentDisplayUI, 1.2f, 0.2f))
                  .Append(Tweens::Scale(*ParentDisplayUI, 1, 0.1f))
                  .AppendInterval(0.2f)
                  .OnComplete([this, callBack = std::move(callBack)] {
                      // Any delayed clear is done before callBack runs, so text that the callback
                      // sets is not wiped.
                      EndVerdict();
                      Run(callBack);
                  });
}

void TextDisplayUI::SetupAnimationWrong()
{
    BeginVerdict(theme::Berry);
    verdict = Tweens::ShakePosition(*ParentDisplayUI, 0.3f, {.strength = {30, 0}, .vibrato = 20}).OnComplete([this] {
        EndVerdict();
    });
}

void TextDisplayUI::BeginVerdict(Color color)
{
    // Ending the old animation tints the bar theme::Sky, so the new colour must be set afterwards.
    verdict.Kill(Complete::Yes);
    ImgBG->Tint = color;
}

void TextDisplayUI::EndVerdict()
{
    // A booster's word can be judged in the middle of a swipe, whose text stays.
    ImgBG->Tint = theme::Sky;
    if (isDelayShowAnim)
        Reset(false);
}

void TextDisplayUI::SetLayerTutorial()
{
    canvas->SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL + 1;
}

void TextDisplayUI::ResetLayerTutorial()
{
    canvas->SortingOrder = theme::Order::GuessText;
}

} // namespace quorvel
