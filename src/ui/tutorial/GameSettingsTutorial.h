/*
 * Holds the wording of the tutorial's boxes, which the steps hand over in their lessons, and one
 * layer order taken from the theme. The color tags mark the stressed words and the line breaks are
 * set by hand.
 */
#pragma once

#include "game/ports/TutorialPort.h"

namespace quorvel::GameSettingsTutorial {

inline constexpr int LAYER_TUTORIAL_QUEST = theme::Order::QuestTutorial;

// The word has to match FirstWord in the first step, which is the one lifted on the board.
inline constexpr auto ContentTutorial1_1 = "Swipe the word <color=#008DFF>WHO</color>";
// Likewise tied to SecondWord.
inline constexpr auto ContentTutorial1_2 = "Great! Now add the word <color=#008DFF>HOW</color>";
// The step gives the box its size, here {1000, 390}, so a longer text may need a change there too.
inline constexpr auto ContentTutorial2 =
    "If you get stuck, try tapping \n the <color=#008DFF>shuffle</color> or <color=#008DFF>hint</color> button";
inline constexpr auto ContentTutorial3 = "Bonus words you find go \n here and earn<sprite=0>    's";
inline constexpr auto ContentTutorial4 = "Some puzzles have a \n <color=#008DFF>challenge word</color> to find!";
inline constexpr auto ContentTutorial5 = "You can remove ads \n in the shop!";
inline constexpr auto ContentTutorial6 = "<color=#008DFF>Bullseye </color>lets you choose \n which letter to reveal!";
inline constexpr auto ContentTutorial7 = "<color=#008DFF>Rockets </color>reveal \n 5 letters at once!";
inline constexpr auto ContentTutorial8 =
    "<color=#008DFF>Spelling Bees </color>reveal letters\nand leave coins to collect!";

inline constexpr auto DailyTutorial1 = "Play a new puzzle each \n day and earn rewards!";
/// Takes the word to play.
inline constexpr auto DailyTutorial2 = "Play the word <color=#008DFF>{0}</color> \n to collect a butterfly!";
// Shown as it stands, unlike the text above, which passes through fmt::format, where a literal
// brace must be doubled.
inline constexpr auto DailyTutorial3 = "Great! Collect as many \n<color=#008DFF>butterflies</color> as you can!";
inline constexpr auto DailyChallengeCombackTomorrow = "Come back tomorrow to play \n the next daily puzzle!";
inline constexpr auto DailyChallengeTutorial4 = "Play each day to \n unlock your rewards!";
inline constexpr auto DailyChallengeTutorial5 = "Browse your photo \n collection here!";

} // namespace quorvel::GameSettingsTutorial
