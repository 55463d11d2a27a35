#pragma once

#include "engine/motion/Routine.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace quorvel {

class BoxComponent;
class ResultDisplay;
struct SoundPort;

enum class BoosterType { NONE, HINT, BULLEYES, FIRECRACK, BEES };

/// How the board opens words and letters, and what comes with that: flying letters, coins, praise and the nudge.
class BoardReveal {
public:
    /// `hasAnimation` is for a swiped word. Without it the word opens at once, and its stars and blocks pay nothing.
    void RevealWord(const std::string& word, bool hasAnimation, int star, bool isLongest, bool isRevealWordUseBooster);
    /// Opens the word at once, then stars what is still hidden of the stand-alone words.
    void RevealWord(int index, bool hasAnimation);
    /// With `hasAnimation`, the letter's star and block pay.
    void RevealCharacter(int w, int c, bool hasAnimation, BoosterType boosterType = BoosterType::NONE);
    void RevealCharacter(const std::string& word, int c, bool hasAnimation);

    /// IsAllWordIsShow2, which also praises the player when it holds.
    bool IsAllWordIsShow();
    void CheckShowHurrahWord(int w);
    /// When one word is left, points it out a little later.
    void CheckSetupLastWordAnim();
    void ShowAnimAlreadyFoundWord(const std::string& word);

    static Routine PlaySoundAddCoin(int total, float wait);

protected:
    explicit BoardReveal(ResultDisplay& board) : board(board) {}

private:
    void RevealSwipedWord(int w);
    void CountRowOrColumn(int w) const;
    Routine ShowAnimCorrectWord(int w);
    Routine ShowBoxLastWordAnim(int w);

    ResultDisplay& board;
    int numberWordFound = 0;
    RoutineHandle nudge;
};

/// Where the flight of letter `index` of a word begins, from the middle of the guess text.
float FlyingLetterStartX(int index, int length);

/// Pays for the star and the block of a tile that is about to be revealed. A tile that is shown has paid already.
void CollectPrizes(BoxComponent& tile, float coinSeconds);

/// After `wait` seconds, that effect `total` times in quick succession.
Routine RepeatSound(void (SoundPort::*effect)(), int total, float wait);

} // namespace quorvel
