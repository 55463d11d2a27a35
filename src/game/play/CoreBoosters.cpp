/*
 * Runs the boosters that the player taps. The hint opens its letter at once, while the firecracker
 * and the bullseye act only when their animation lands, so they check the letters and the money
 * once at the tap and again at the landing. Letters are opened before Pay, which also saves the
 * level, so a save made there holds both. Level lifetimes keep a late landing from touching the
 * next level.
 */
#include "game/play/CoreBoosters.h"

#include "engine/graphics/Particles.h"
#include "game/GameSettings.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/BoosterTill.h"
#include "game/play/GameCore.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/SoundPort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/BoxGenerator.h"

namespace quorvel {

void CoreBoosters::ResetBoosters()
{
    // One past the last index means that no word has had a hint yet: in a level of 8 words, 8
    // matches none of 0 to 7.
    lastRevealedWordIndex = core.level.WordCount();
    if (isUseBulleyes) {
        LeavePicking();
        GameSettings::InputLocked = InputType::None;
    }
}

void CoreBoosters::OnShuffleCharacter()
{
    core.Wheel().ShuffleCharacter();
}

bool CoreBoosters::CanBoost()
{
    return !core.isWin() && core.level.IsInPlay();
}

void CoreBoosters::CountForQuests() const
{
    Port<QuestPort>().UserBooster(core.Profile().CurrentLevel());
}

void CoreBoosters::Pay(ItemType booster)
{
    BoosterTill(core, booster).Pay();
    // It may have landed after the pause that saved the level.
    core.SaveRunningLevel();
}

// A marked letter still counts as hidden, so a booster can open it.
bool CoreBoosters::IsHidden(LetterInfo letter) const
{
    const auto [w, c] = letter;
    return !core.Board().IsCharacterIsShow(w, c) && core.level.Letter(w, c) != LetterState::Shown;
}

// The outer index is the word's index. A word with nothing hidden keeps an empty list, so the
// later ones do not shift.
HiddenLetters CoreBoosters::FindHiddenLetters() const
{
    HiddenLetters hidden(core.level.WordCount());
    for (int w = 0; w < core.level.WordCount(); ++w) {
        for (int c = 0; c < std::ssize(core.level.Word(w)); ++c) {
            if (IsHidden({w, c}))
                hidden[w].push_back(c);
        }
    }
    return hidden;
}

bool CoreBoosters::OpenLetter(LetterInfo letter, BoosterType effect)
{
    core.Board().RevealCharacter(letter.WordIndex, letter.CharIndex, true, effect);
    if (core.IsMoleMode())
        core.Board().CheckUseBoosterMole();
    return core.CrossCheckToRevealCharacter(letter.WordIndex, letter.CharIndex, true);
}

void CoreBoosters::OnBtnHintClick()
{
    if (!CanBoost())
        return;
    GameE().ButtonTap("btn_help_hint");
    if (!BoosterTill(core, ItemType::HINT).CanPayOrOpenShop())
        return;
    Sound().PlaySfxHint();
    CountForQuests();
    // Counting starts before the letter opens, so that words completed by it fall within the
    // count.
    core.BeginCountingWords();

    // Without a hidden letter there is nothing to open, and the method ends before Pay.
    const auto letter = ChooseHint(FindHiddenLetters(), lastRevealedWordIndex);
    if (!letter)
        return;
    if (!OpenLetter(*letter, BoosterType::HINT))
        core.AddCountedWords();
    lastRevealedWordIndex = letter->WordIndex;
    Pay(ItemType::HINT);
    GameE().UseHint();
}

void CoreBoosters::OnFirecrackClick()
{
    GameE().ButtonTap("btn_help_multi_hint");
    // The till is asked last, so a tap during a flight or after the win does not open the shop.
    if (!CanBoost() || rocketFlight || !BoosterTill(core, ItemType::FIRECRACK).CanPayOrOpenShop())
        return;
    Port<GameplayScreenPort>().OnUseBoosterClick(ItemType::FIRECRACK);
    SceneObject& rocket = core.Field().Rocket->SetLocalPosition({}).SetActive(true);
    Sound().PlaySfxFirecrackerLaunch();
    CountForQuests();
    core.BeginCountingWords();

    // The flight's end must run even if the level has changed, to hide the rocket. The lifetime is
    // therefore passed on as a bool instead of guarding the whole callback, and Explode opens
    // nothing when it is false.
    const Ref<const Lifetime> levelLife = core.Board().LevelLife();
    rocketFlight = Tweens::Move(rocket, core.Field().TransformFireworkExplore->Position(), 1)
                       .SetId(core)
                       .OnComplete([this, levelLife] { Explode(bool(levelLife)); });
}

void CoreBoosters::Explode(bool isSameLevel)
{
    Sound().PlaySfxFirecrackerExplore();
    core.Field().Rocket->SetActive(false);
    core.Field().ParticleFirework->Play();

    // In the second of its flight the player may have found the last word, or spent the coins.
    std::vector<LetterInfo> letters;
    if (isSameLevel && BoosterTill(core, ItemType::FIRECRACK).CanPay())
        letters = ChooseFirecracker(FindFirecrackerCandidates(), GameSettings::FIRECRACK_N_WORD, Random());
    // Nothing was opened, so nothing is paid.
    if (letters.empty())
        return Port<GameplayScreenPort>().OnUseBoosterClick(ItemType::FIRECRACK);

    core.Board().PlaySoundFirecrackerReveal(static_cast<int>(letters.size()));
    for (const LetterInfo letter : letters) {
        core.Board().RevealCharacterFireCracker(letter.WordIndex, letter.CharIndex);
        // They show a second later, but no save may hold the payment without them.
        core.RecordLetterShown(letter);
    }
    Pay(ItemType::FIRECRACK);
}

/// A crossing is a candidate once, for the first word that meets it.
HiddenLetters CoreBoosters::FindFirecrackerCandidates()
{
    ResultDisplay& board = core.Board();
    // The marks of an earlier firecracker would otherwise rule out tiles that are still hidden.
    for (const Ref<BoxComponent>& tile : board.AllTiles())
        tile->IsChoosedFireCracker = false;
    HiddenLetters candidates = FindHiddenLetters();
    for (int w = 0; w < std::ssize(candidates); ++w) {
        // Words are handled in order, each dropping marked tiles before it marks its own. If words
        // 0 and 2 cross on a hidden tile, word 0 keeps the letter and word 2 loses it, so one shot
        // cannot choose the tile twice.
        std::erase_if(candidates[w], [&](int c) { return board.IsCharacterFireCrackerChoosed(w, c); });
        for (const int c : candidates[w])
            board.SetCharacterFireCrackerChoosed(w, c, true);
    }
    return candidates;
}

void CoreBoosters::OnBtnBulleyesBooster()
{
    GameE().ButtonTap("btn_help_direct_hint");
    // A second tap cancels, and it costs nothing since Pay waits for the shot to land. This comes
    // before CanBoost, so the mode can be left even when no booster may be used.
    if (isUseBulleyes) {
        LeavePicking();
        Sound().PlaySfxCancel();
        GameSettings::InputLocked = InputType::None;
        return;
    }
    if (!CanBoost() || !BoosterTill(core, ItemType::BULLEYES).CanPayOrOpenShop())
        return;
    Port<GameplayScreenPort>().OnUseBoosterClick(ItemType::BULLEYES);
    isUseBulleyes = true;
    Sound().PlaySfxBullseyeTap();
    GameSettings::InputLocked = InputType::BulleyesBooster;
    core.Board().ShowCharactersBulleyesBooster();
    CountForQuests();
}

void CoreBoosters::LeavePicking()
{
    isUseBulleyes = false;
    // Else the shot's lock of the input keeps the picking as what to go back to, and a popup that locks and releases
    // the input meanwhile brings it back with no target to take: the wheel stays dead.
    if (GameSettings::InputLocked == InputType::BulleyesBooster)
        GameSettings::InputLocked = InputType::None;
    // Left while a popup locks the input (a new level laid out under it, say): its release must not bring the picking
    // back either.
    if (core.lastInput == InputType::BulleyesBooster)
        core.lastInput = InputType::None;
    Port<GameplayScreenPort>().OnUseBoosterClick(ItemType::BULLEYES);
    core.Board().HideCharactersBulleyesBooster();
}

// Picks outside the mode are ignored. Leaving the mode before the shot flies means that a second
// tile cannot be picked for the same shot.
void CoreBoosters::UseBulleyesBooster(const BoxInfo& boxInfo, int indexWord, int /*indexWordCross*/)
{
    if (!isUseBulleyes)
        return;
    core.BeginCountingWords();
    LeavePicking();
    core.OnlockInput();

    const LetterInfo letter{boxInfo.i, indexWord};
    core.Board().AnimationBullseye(letter.WordIndex, letter.CharIndex,
                                   WhileAlive(core.Board().LevelLife(), [this, letter] {
                                       // While the shot was flying the letter may have been opened
                                       // in another way, or the coins spent. The player then
                                       // neither gets a letter nor pays.
                                       if (!IsHidden(letter) || !BoosterTill(core, ItemType::BULLEYES).CanPay())
                                           return;
                                       OpenLetter(letter, BoosterType::NONE);
                                       Pay(ItemType::BULLEYES);
                                   }));
}

} // namespace quorvel
