#pragma once

#include "engine/motion/Tween.h"
#include "game/play/rules/BoosterChoice.h"

namespace quorvel {

class GameCore;
struct BoosterOffer;
struct BoxInfo;

/// The hint, the firecracker, the bullseye and the shuffle. A booster is paid for at the moment it opens something,
/// with a free one if there is one, else with coins.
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

protected:
    explicit CoreBoosters(GameCore& core) : core(core) {}

    /// For a level that has just been laid out.
    void ResetBoosters();

private:
    bool CanPay(const BoosterOffer& offer) const;
    /// Opens the shop when the player cannot.
    bool RequireMeans(const BoosterOffer& offer);
    void Pay(const BoosterOffer& offer);

    HiddenLetters FindHiddenLetters() const;
    void OpenLetter(LetterInfo letter, bool isHint);
    void Explode();
    void LeavePicking();

    GameCore& core;
    bool isUseBulleyes = false;
    int lastRevealedWordIndex = 0;
    Tween rocketFlight;
};

} // namespace quorvel
