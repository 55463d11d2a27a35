#pragma once

#include "engine/graphics/Image.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Piece.h"
#include "ui/widgets/UITimerStyled.h"

#include <string>

// The parts that the tournament's and the team tournament's screens share.

namespace quorvel::tournament_screens {

/// "Ends in 1d 13h": a label and the time that a styled timer counts, in one size; the timer is added to the line.
kit::Piece CountdownLine(std::string label, float textSize, Ref<UITimerStyled>* timer);

/// The prize screen's picture over its rays, which stay hidden until `PlayCelebration`.
kit::Piece Celebration(Ref<SceneObject>* effect, Ref<Image>* picture, Sprite sprite);

/// The rays come up and the picture pulses twice, as the prize screen opens.
void PlayCelebration(const Ref<SceneObject>& effect, Image& picture);

/// The line of the prize, shown only for a prize above 0.
kit::Piece PrizeLine(Ref<TextLabel>* text, Ref<SceneObject>* panel);

/// The prize screen's claim button.
kit::Piece ClaimButton(Ref<kit::PillButton>* into, Action onClick);

} // namespace quorvel::tournament_screens
