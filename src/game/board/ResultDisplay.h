#pragma once

#include "game/board/BoardBoosters.h"
#include "game/board/BoardFiles.h"
#include "game/board/BoardReveal.h"
#include "game/board/butterflies/BoardButterflies.h"
#include "game/board/events/BoardMoles.h"
#include "game/board/events/BoardTokens.h"
#include "game/board/tiles/BoardTiles.h"
#include "utils/singletons/Singleton.h"

#include <memory>

namespace quorvel {

class BullseyeEffect;
class FirecrackerEffect;
class FlyingLetters;
class HintEffect;
class InGameTextPopup;

/// The scene objects that the board works with.
struct BoardParts {
    Ref<LoadData> loadData;
    /// The corners of the area that the crossword may fill.
    Ref<SceneObject> topLeftGO;
    Ref<SceneObject> bottomRightGO;
    /// The parent of tiles, moles and tokens.
    Ref<SceneObject> ParentTrans;
    Ref<FlyingLetters> flyingLetters;
    Ref<InGameTextPopup> praise;
    Ref<HintEffect> EffectBoosterHint;
    Ref<FirecrackerEffect> firecracker;
    Ref<BullseyeEffect> bullseye;
};

/// The crossword of the running level. This class brings a level on and takes it off; each of its bases adds one duty.
class ResultDisplay : public CustomUtils::SingletonMono<ResultDisplay>,
                      public BoardTiles,
                      public BoardReveal,
                      public BoardBoosters,
                      public BoardButterflies,
                      public BoardMoles,
                      public BoardTokens {
public:
    using LetterInfo = quorvel::LetterInfo;
    using CrossedLetterInfo = quorvel::CrossedLetterInfo;

    explicit ResultDisplay(BoardParts parts);

    /// Lays out a level of the controller's mode, given its prepared words and its number. False, with an error logged
    /// and the board left empty, when its grid is missing or unsound.
    bool SetWords(std::vector<std::string> levelWords, int level);
    /// The coin words change nothing: it is the stand-alone words that carry coins.
    bool SetWords(std::vector<std::string> levelWords, const std::vector<std::string>& oneStar,
                  const std::vector<std::string>& fiveStar, int level);
    /// The same for a grid that is at hand.
    bool Init(std::vector<std::string> levelWords, const Level& level);
    void ReloadCurrentChapter() { files.ReloadCurrentChapter(); }
    /// Takes the level off, with everything of it that is still moving.
    void ClearWordDisplay();

    void ShowAnimationInitBoard();
    void ShowAnimationFadeOut();

    const BoardParts& Parts() const { return parts; }
    Ref<SceneObject> TopLeftGO() const { return parts.topLeftGO; }
    /// Ends when the level is taken off: the owner of whatever must not touch the next one.
    const Lifetime& LevelLife() const { return *levelLife; }

private:
    void OnRegistered() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

    Rect AreaFor(const BoardGrid& crossword) const;
    bool Refuse(const std::string& reason);
    Routine AnimationBoardInit();
    Routine AnimationBoardClear();

    BoardParts parts;
    BoardFiles files;
    std::unique_ptr<Lifetime> levelLife = std::make_unique<Lifetime>();
};

} // namespace quorvel
