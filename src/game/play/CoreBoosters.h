#pragma once

#include "engine/motion/Tween.h"
#include "game/hubs/GameTypes.h"
#include "game/play/rules/BoosterChoice.h"

namespace quorvel {

class GameCore;
enum class BoosterType;

/// The hint, the firecracker, the bullseye and the shuffle. A booster is paid for at the moment it opens
/// something, and opens nothing if the player cannot pay by then.
class CoreBoosters {
public:
    void OnBtnHintClick();
    void OnFirecrackClick();
    /// Enters the picking mode, or leaves it.
    void OnBtnBulleyesBooster();
    /// For the tile that was picked, with its letter's index in each of its words.
    void UseBulleyesBooster(const BoxInfo& boxInfo, int indexWord, int indexWordCross);
    bool IsUseBulleyes() const { return isUseBulleyes; }
    void OnShuffleCharacter();
    /// For a level that has just been laid out.
    void ResetBoosters();

protected:
    explicit CoreBoosters(GameCore& core) : core(core) {}

private:
    /// False once the level is won.
    bool CanBoost();
    void CountForQuests() const;
    void Pay(ItemType booster);

    /// A letter that a rocket or a bee is on its way to counts as open.
    bool IsHidden(LetterInfo letter) const;
    HiddenLetters FindHiddenLetters() const;
    HiddenLetters FindFirecrackerCandidates();
    /// Whether it completed a word.
    bool OpenLetter(LetterInfo letter, BoosterType effect);
    void Explode(bool isSameLevel);
    void LeavePicking();

    GameCore& core;
    bool isUseBulleyes = false;
    int lastRevealedWordIndex = 0;
    Tween rocketFlight;
};

} // namespace quorvel
