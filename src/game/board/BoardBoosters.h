#pragma once

#include "engine/scene/SceneObject.h"

namespace quorvel {

class ResultDisplay;

/// The board's side of the boosters. Which letters they open, and what they cost, is the controller's business.
class BoardBoosters {
public:
    void PlaySoundFirecrackerReveal(int total);
    /// One rocket of a volley. A second later it opens the letter and reports it to the controller.
    void RevealCharacterFireCracker(int w, int c);
    /// The first call after a launch schedules the end of the firecracker's mode.
    void EndFirecrackerEffect();
    void RevealCharacterPraise(int w, int c);

    void ShowCharactersBulleyesBooster() { SetPicking(true); }
    void HideCharactersBulleyesBooster() { SetPicking(false); }
    /// `callBack` runs when the dart has hit. The input is freed a second after the shot.
    void AnimationBullseye(int w, int c, Action callBack);

    /// The bee opens the word's first letter, stars the others, leaves and is destroyed.
    void BoosterBees(SceneObject& bee, int w);

protected:
    explicit BoardBoosters(ResultDisplay& board) : board(board) {}

    void SendBeesAway();

private:
    void OnRocketArrived(int w, int c);
    void SetPicking(bool isPicking);

    ResultDisplay& board;
    std::vector<Ref<SceneObject>> bees;
    bool isFirecrackStart = false;
};

} // namespace quorvel
