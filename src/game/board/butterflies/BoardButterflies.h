#pragma once

#include "engine/scene/SceneObject.h"

#include <array>
#include <string>

namespace quorvel {

class Butterfly;
class ResultDisplay;

/// The daily challenge's butterfly, which sits on a hidden letter until that is found. Two take turns, so that one
/// can land while the other flies off. The controller keeps its address.
class BoardButterflies {
public:
    void SetButterfly(int w, int c);
    void SetButterFlyToTarget(Vec2 positionTarget, Action callBack);
    /// Lands the next one on an unfinished word with a shown crossing, if there is such a word.
    void GetNextIndexWordButterFly();
    /// Moves it on within its word when a booster has opened its letter.
    void CheckBoxHasButterFly(int w, int c);
    /// Whether its letter is shown, so that it is caught.
    bool IsHasButterflyDailyChallenge() const;
    void SetBoxButterFly(int w, int c, bool isActive);

    void ActiveButterFly(bool isActive);
    void SetLayerButterflyTutorial();
    void ResetLayerButterflyTutorial();

    /// A horizontal word at random; the first word when there is none.
    int GetDailyChallengeTutorialIndexWord() const;
    /// `topPosition` tells whether the tutorial's box has room above the word. Empty for an index off the board.
    std::string GetWordFromIndex(int w, bool& topPosition) const;

protected:
    explicit BoardButterflies(ResultDisplay& board) : board(board) {}

    void MakeButterflies(SceneObject& parent);
    void ParkButterflies();

private:
    std::array<Ref<Butterfly>, 2> Both() const { return {ButterflyInstance1, ButterflyInstance2}; }
    void LandOnFirstHiddenLetter(int w);

    ResultDisplay& board;
    Ref<Butterfly> ButterflyInstance1;
    Ref<Butterfly> ButterflyInstance2;
    int indexButterFly = 0;
    int indexColorButterFly = 0;
};

} // namespace quorvel
