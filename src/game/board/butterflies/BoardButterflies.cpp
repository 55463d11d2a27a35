/*
 * Moves a butterfly from letter to letter and keeps the board, the controller and the tiles
 * informed of where it sits. Two instances take turns: indexButterFly names the one that lands
 * next, and sending it off to a target hands the turn to the other. Both are made once by
 * MakeButterflies, which has to run before anything else here, and they are parked between levels.
 */
#include "game/board/butterflies/BoardButterflies.h"

#include "engine/core/Random.h"
#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/board/butterflies/Butterfly.h"
#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"

namespace quorvel {
namespace {

// The list must not be empty, so callers test for that first.
int OneOf(const std::vector<int>& words)
{
    return words[Random().Range(0, static_cast<int>(words.size()))];
}

} // namespace

void BoardButterflies::MakeButterflies(SceneObject& parent)
{
    ButterflyInstance1 = parent.Instantiate("Butterfly", Butterfly::Build);
    ButterflyInstance2 = parent.Instantiate("Butterfly", Butterfly::Build);
}

void BoardButterflies::ParkButterflies()
{
    std::ranges::for_each(Both(), &Butterfly::Park);
}

void BoardButterflies::SetButterfly(int w, int c)
{
    const auto tile = board.GetBoxComponent(w, c);
    if (!tile)
        return;
    tile->HasButterFly = true;
    // Steps to the next colour on each landing and wraps round: with 3 colours, index 2 is
    // followed by 0.
    indexColorButterFly = (indexColorButterFly + 1) % static_cast<int>(GameSettings::ColorButterFly.size());
    Both()[indexButterFly]->SetSize(tile->ScaleItem);
    Both()[indexButterFly]->SetButterfly(tile->Object().Position(), indexColorButterFly);
}

void BoardButterflies::SetButterFlyToTarget(Vec2 positionTarget, Action callBack)
{
    Both()[indexButterFly]->SetButterFlyToTarget(positionTarget, std::move(callBack));
    // Swaps 0 and 1, so the next landing uses the other butterfly while this one is still on its
    // way.
    indexButterFly = 1 - indexButterFly;
}

void BoardButterflies::GetNextIndexWordButterFly()
{
    std::vector<int> candidates = board.UnfinishedWords();
    // Keeps the unfinished words that already show a letter at a crossing, so the chosen word
    // always offers the player a clue.
    std::erase_if(candidates, [&](int w) {
        return std::ranges::none_of(board.TilesOf(w),
                                    [](const auto& tile) { return tile->IsWordCrossed && tile->CharacterIsShown(); });
    });
    if (candidates.empty())
        return;
    const int w = OneOf(candidates);
    Port<TutorialPort>().SetupTutorialDaily3();
    // The controller gets the word's text, while the landing below works with its index.
    GameCore::Instance()->WordRevealsTutorialDaily = board.Words()[w];
    LandOnFirstHiddenLetter(w);
}

void BoardButterflies::CheckBoxHasButterFly(int w, int c)
{
    const auto tile = board.GetBoxComponent(w, c);
    // Called once a letter has been opened. In a daily challenge, the butterfly on it moves to the
    // first letter of word w that is still hidden.
    if (tile && tile->HasButterFly && GameCore::Instance()->Mode() == GameMode::DailyChallenge)
        LandOnFirstHiddenLetter(w);
}

void BoardButterflies::LandOnFirstHiddenLetter(int w)
{
    // When the word has no hidden letter left, neither the controller's position nor the butterfly
    // changes.
    if (const auto c = board.FirstHiddenLetter(w)) {
        GameCore::Instance()->SetPositionButterFly(w, *c);
        SetButterfly(w, *c);
    }
}

// Tells whether the letter at the position held by the controller is already shown, not whether a
// butterfly is present.
bool BoardButterflies::IsHasButterflyDailyChallenge() const
{
    int w = -1;
    int c = -1;
    GameCore::Instance()->GetPositionButterFly(w, c);
    return board.IsCharacterIsShow(w, c);
}

void BoardButterflies::SetBoxButterFly(int w, int c, bool isActive)
{
    // Changes only the tile's mark. The butterfly itself stays where it is.
    if (const auto tile = board.GetBoxComponent(w, c))
        tile->HasButterFly = isActive;
}

void BoardButterflies::ActiveButterFly(bool isActive)
{
    for (const auto& butterfly : Both())
        butterfly->Object().SetActive(isActive);
}

void BoardButterflies::SetLayerButterflyTutorial()
{
    std::ranges::for_each(Both(), &Butterfly::SetLayerButterflyTutorial);
}

void BoardButterflies::ResetLayerButterflyTutorial()
{
    std::ranges::for_each(Both(), &Butterfly::ResetLayerButterflyTutorial);
}

int BoardButterflies::GetDailyChallengeTutorialIndexWord() const
{
    std::vector<int> horizontal;
    for (int w = 0; w < board.WordCount(); ++w) {
        if (board.IsHorizontalWord(w))
            horizontal.push_back(w);
    }
    // Picks at random among the horizontal words, whether found or not, and falls back to word 0
    // when there are none.
    return horizontal.empty() ? 0 : OneOf(horizontal);
}

std::string BoardButterflies::GetWordFromIndex(int w, bool& topPosition) const
{
    const auto first = board.GetBoxComponent(w, 0);
    // True when the word's first tile lies on or below its parent's middle line. An unknown word
    // gives false and an empty string.
    topPosition = first && first->Object().LocalPosition().y <= 0;
    return first ? board.Words()[w] : "";
}

} // namespace quorvel
