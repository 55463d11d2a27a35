#pragma once

#include "game/board/BoardGrid.h"
#include "game/board/tiles/BoxComponent.h"

#include <span>

namespace quorvel {

/// The board's tiles, and all that can be asked of them. A tile is named by a word's index `w` and a letter's index
/// `c`, so a crossing has two addresses. An address that is off the board has no tile, and changes nothing.
class BoardTiles {
public:
    using Tiles = std::span<const Ref<BoxComponent>>;

    const std::vector<std::string>& Words() const { return words; }
    int WordCount() const { return static_cast<int>(wordDisplay.size()); }
    int WordLengthMin() const { return wordLengthMin; }
    /// -1 for a word that is not on the board.
    int FindWordIndex(const std::string& word) const;

    Ref<BoxComponent> GetBoxComponent(int w, int c) const;
    /// In letter order.
    Tiles TilesOf(int w) const;
    /// Row by row.
    Tiles AllTiles() const;
    int GetTotalCell() const { return static_cast<int>(grid.Cells.size()); }

    bool IsCharacterIsShow(int w, int c) const;
    /// True for a word index that is off the board.
    bool IsWordIsShow(int w) const;
    /// Of the word's last place, should it stand twice.
    bool IsWordIsShowCheckDictionary(const std::string& word) const;
    static bool IsWordRevealed(Tiles tiles);
    /// False while there is no level.
    bool IsAllWordIsShow2() const;
    std::optional<int> FirstHiddenLetter(int w) const;
    /// The indices of those with a hidden letter.
    std::vector<int> UnfinishedWords() const;

    bool IsCrossedLetter(int w, int c) const { return GetOtherCrossLetterInfo(w, c).has_value(); }
    std::optional<LetterInfo> GetOtherCrossLetterInfo(int w, int c) const { return grid.OtherEnd({w, c}); }
    /// No other word crosses it: it is the level's challenge word.
    bool IsStandAloneWord(int w) const;
    bool IsHorizontalWord(int w) const;

    // These two throw for a word index that is off the board.
    Vec2 GetWordCenter(int w) const;
    float GetScale(int w) const;
    float ScaleFacter() const { return scaleFactor; }

    /// Only a hidden letter takes a star.
    void Starred(int w, int c);
    void SetupStandAloneWord();

    bool IsCharacterFireCrackerChoosed(int w, int c) const;
    void SetCharacterFireCrackerChoosed(int w, int c, bool isSet);

    /// Every place of the word.
    void SetLayerTutorial(const std::string& word);
    void ResetLayerTutorial(const std::string& word);
    void SetupTutorialChallengeWord();
    void ResetLayerTutorialChallengeWord();
    /// Where the tiles over the tutorial's veil are, in the world.
    std::vector<Rect> LiftedAreas() const;
    /// Around all the tiles, in the world; empty with no level.
    Rect Area() const;

protected:
    void MakePool(SceneObject& parent);
    /// Puts a closed tile on every cell, not yet grown.
    void LayOut(BoardGrid newGrid, std::vector<std::string> newWords, Vec2 area);
    void ClearTiles();

private:
    static constexpr int maxCharacter = BoardGrid::MaxCells;

    void Place(BoxComponent& tile, const BoardGrid::Cell& cell);
    std::vector<Ref<BoxComponent>> StandAloneTiles() const;

    std::vector<Ref<BoxComponent>> characterPool;
    BoardGrid grid;
    std::vector<std::string> words;
    std::vector<std::vector<Ref<BoxComponent>>> wordDisplay;
    int wordLengthMin = 0;
    float scaleFactor = 1;
};

} // namespace quorvel
