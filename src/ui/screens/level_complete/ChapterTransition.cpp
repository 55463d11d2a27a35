/*
 * Plays the three-second announcement of a chapter: its name arrives, its title follows, then both
 * leave. SetupTextNextChapter prepares the labels unseen and runs one sequence under this
 * component's id, and Hide stops that sequence and switches the labels off.
 */
#include "ui/screens/level_complete/ChapterTransition.h"

#include "engine/motion/Tween.h"
#include "game/ports/DecorationPort.h"
#include "ui/kit/Kit.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

/// Where a label fades in from and out to, and where it rests in between.
struct Travel {
    float away;
    float shown;
};

// The name comes down from 655 to 460 while the title goes up from 260 to 329, so they rest 131
// units apart and part again on the way out.
constexpr Travel Name{655, 460};
constexpr Travel Title{260, 329};
/// The line under the title, which stays where it is.
constexpr float LevelLineY = 200;

} // namespace

void ChapterTransition::Build()
{
    using namespace kit;
    using namespace theme;
    Compose(Object(), Screen{}, Text{.into = &TxtChapterName, .style = OneLine(OnScenery(TextSize::Display))},
            Text{.into = &TxtChapterTitle, .style = OneLine(OnScenery(TextSize::Title))},
            Text{.into = &TxtLevelInNextChapter, .style = OneLine(OnScenery(TextSize::Body))});
}

void ChapterTransition::Hide()
{
    Tweens::Kill(*this);
    TxtChapterName->Object().SetActive(false);
    TxtChapterTitle->Object().SetActive(false);
    TxtLevelInNextChapter->Object().SetActive(false);
}

void ChapterTransition::SetupColorTxtChapterFinish()
{
    // Takes the text colour that suits the current background, but with no alpha, so the labels
    // are invisible until their fades begin.
    const Color unseen = Port<DecorationPort>().GetColorTextCurrentBackground(-1).WithAlpha(0);
    TxtChapterName->Tint = unseen;
    TxtChapterTitle->Tint = unseen;
}

void ChapterTransition::SetupTextNextChapter(int chapter, std::pair<int, int> levels, Action onEnd)
{
    SetupColorTxtChapterFinish();
    TxtChapterName->SetText(fmt::format("CHAPTER {}", chapter));
    TxtChapterTitle->SetText(fmt::format("LEVELS {0} - {1}", levels.first, levels.second));
    TxtLevelInNextChapter->SetText("");
    TxtLevelInNextChapter->Tint.a = 0;
    // Only the name is switched on at once; the title and the line below wait for the callback
    // after the first second.
    SceneObject& name = TxtChapterName->Object().SetLocalPosition({0, Name.away}).SetActive(true);
    SceneObject& title = TxtChapterTitle->Object().SetLocalPosition({0, Title.away});
    SceneObject& levelLine = TxtLevelInNextChapter->Object().SetLocalPosition({0, LevelLineY});

    Tweens::NewSequence(*this)
        .Append(Tweens::MoveLocalY(name, Name.shown, 1))
        .Join(Tweens::Fade(*TxtChapterName, 1, 1))
        .AppendCallback([&title, &levelLine] {
            // The captured references stand for the scene objects themselves, so they stay good
            // after this function returns.
            title.SetActive(true);
            levelLine.SetActive(true);
        })
        .Append(Tweens::MoveLocalY(title, Title.shown, 1))
        .Join(Tweens::Fade(*TxtChapterTitle, 1, 1))
        .Join(Tweens::Fade(*TxtLevelInNextChapter, 1, 1))
        .Append(Tweens::MoveLocalY(name, Name.away, 1))
        .Join(Tweens::MoveLocalY(title, Title.away, 1))
        .Join(Tweens::Fade(*TxtChapterName, 0, 1))
        .Join(Tweens::Fade(*TxtChapterTitle, 0, 1))
        .Join(Tweens::Fade(*TxtLevelInNextChapter, 0, 1))
        .OnComplete(std::move(onEnd));
}

} // namespace quorvel
