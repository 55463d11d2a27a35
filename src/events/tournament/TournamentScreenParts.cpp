/*
 * Builds the interface pieces that tournament screens share: a countdown, a celebration picture, a
 * prize line and a claim button. The builders take pointers from the screen and fill them with the
 * built parts, so the screen can drive them later, as PlayCelebration does with the parts of
 * Celebration.
 */
#include "events/tournament/TournamentScreenParts.h"

#include "engine/motion/Tween.h"
#include "ui/kit/Kit.h"

#include <memory>

namespace quorvel::tournament_screens {

kit::Piece CountdownLine(std::string label, float textSize, Ref<UITimerStyled>* timer)
{
    using namespace kit;
    // The time's label is known once the line is built; the timer that writes it is added then.
    auto time = std::make_shared<Ref<TextLabel>>();
    // The modifier's copy of `time` keeps the slot alive until the line is built, as the text
    // itself holds only a raw pointer to it.
    return Row(Text{.text = std::move(label), .style = theme::Aligned(theme::OnPaper(textSize), Align::Center)},
               Text{.into = time.get(), .style = theme::OneLine(theme::OnPaper(textSize))}) |
           Spacing(Step) | Modifier{[time, timer](SceneObject& line) {
               *timer = line.Add<UITimerStyled>();
               (*timer)->txtTimer = *time;
           }};
}

kit::Piece Celebration(Ref<SceneObject>* effect, Ref<Image>* picture, Sprite sprite)
{
    using namespace kit;
    // The rays start hidden and stay so until PlayCelebration switches them on.
    return Stack(Rays{.radius = 200, .color = theme::Honey} | Into(effect) | Hidden(),
                 Picture{.into = picture, .sprite = sprite, .size = {240, 240}}) |
           Height(280);
}

void PlayCelebration(const Ref<SceneObject>& effect, Image& picture)
{
    if (effect)
        effect->SetActive(true);
    // A pulse still running is completed first; otherwise the new one would start from a
    // half-grown picture and return to that size.
    Tweens::Kill(picture.Object(), Complete::Yes);
    // Two yoyo loops make one pulse: up to 1.2, then back.
    Tweens::Scale(picture.Object(), 1.2f, 0.4f).SetLoops(2, LoopType::Yoyo);
}

kit::Piece PrizeLine(Ref<TextLabel>* text, Ref<SceneObject>* panel)
{
    using namespace kit;
    return Row(Text{.into = text, .style = theme::OnPaper(theme::TextSize::Heading)}) | Into(panel);
}

kit::Piece ClaimButton(Ref<kit::PillButton>* into, Action onClick)
{
    return kit::Button{.into = into, .name = "Collect", .text = "Claim", .onClick = std::move(onClick)};
}

} // namespace quorvel::tournament_screens
