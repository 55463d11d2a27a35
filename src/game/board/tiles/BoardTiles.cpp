/*
 * Maps a level's words onto a pool of tiles that is made once and used again for each level.
 * MakePool must run before LayOut, which gives the first tiles of the pool to the grid's cells and
 * lists them by word; ClearTiles puts them away again. A crossing is one tile that stands in two
 * words' lists, so a change made through either address shows in both. Most questions go through
 * TilesOf or GetBoxComponent, which check the indices.
 */
#include "game/board/tiles/BoardTiles.h"

#include "game/levels/WordText.h"

#include <algorithm>

namespace quorvel {

void BoardTiles::MakePool(SceneObject& parent)
{
    // Tops the pool up to its full size, so a second call adds nothing.
    while (std::ssize(characterPool) < maxCharacter)
        characterPool.emplace_back(parent.Instantiate("Tile", BoxComponent::Build));
}

void BoardTiles::LayOut(BoardGrid newGrid, std::vector<std::string> newWords, Vec2 area)
{
    grid = std::move(newGrid);
    words = std::move(newWords);
    // Place only appends to these lists, so they must be empty here: ClearTiles has to come
    // between two levels.
    wordDisplay.resize(words.size());
    // Must be known before the loop, because Place reads it for positions and sizes.
    scaleFactor = grid.GetScaleTileFixedScreen(area);
    // Needs at least one word; the minimum of an empty list is undefined.
    wordLengthMin = static_cast<int>(std::ranges::min(words, {}, &std::string::size).size());
    for (std::size_t index = 0; index < grid.Cells.size(); ++index)
        Place(*characterPool[index], grid.Cells[index]);
}

void BoardTiles::Place(BoxComponent& tile, const BoardGrid::Cell& cell)
{
    const BoxInfo& info = cell.Info;
    // Starts at scale 0, from which AnimationInitBox grows it to ScaleItem.
    tile.Object().SetLocalPosition(cell.Offset * scaleFactor).SetLocalScale(0).SetActive(true);
    tile.SetText(UpperCaseWord(info.v), words[info.i]);
    // The second word's index is read only for a crossing.
    tile.SetBoxIsCrossed(info.ic, info.ic ? words[info.iw] : "");
    tile.ScaleItem = scaleFactor;
    tile.BoxInfoData = info;
    tile.IndexInWord = cell.IndexInWord;
    tile.IndexInWordCrossed = cell.IndexInWordCrossed;
    tile.IsWordCrossed = info.ic;
    // Cells come row by row, so appending leaves the tiles in letter order, both across and down.
    wordDisplay[info.i].emplace_back(tile);
    if (info.ic)
        wordDisplay[info.iw].emplace_back(tile);
}

void BoardTiles::ClearTiles()
{
    // Before the grid is emptied, because AllTiles takes its count from the grid.
    for (const auto& tile : AllTiles())
        tile->PutAway();
    grid = {};
    words.clear();
    wordDisplay.clear();
}

int BoardTiles::FindWordIndex(const std::string& word) const
{
    const auto found = std::ranges::find(words, word);
    return found == words.end() ? -1 : static_cast<int>(found - words.begin());
}

Ref<BoxComponent> BoardTiles::GetBoxComponent(int w, int c) const
{
    const Tiles tiles = TilesOf(w);
    return c >= 0 && c < std::ssize(tiles) ? tiles[c] : nullptr;
}

BoardTiles::Tiles BoardTiles::TilesOf(int w) const
{
    // The result is a view into wordDisplay and must not be kept past ClearTiles or LayOut.
    return w >= 0 && w < WordCount() ? wordDisplay[w] : Tiles{};
}

BoardTiles::Tiles BoardTiles::AllTiles() const
{
    // Cell n has tile n of the pool; the tiles after the last cell are spare.
    return Tiles(characterPool).first(grid.Cells.size());
}

bool BoardTiles::IsCharacterIsShow(int w, int c) const
{
    const auto tile = GetBoxComponent(w, c);
    return tile && tile->CharacterIsShown();
}

bool BoardTiles::IsWordIsShow(int w) const
{
    return IsWordRevealed(TilesOf(w));
}

bool BoardTiles::IsWordIsShowCheckDictionary(const std::string& word) const
{
    // A word that stands twice answers for its last place.
    const auto last = std::find(words.rbegin(), words.rend(), word);
    // Turns a reverse position into an index: with words A, B, A, a search for A gives 3 - 1 = 2,
    // where FindWordIndex gives 0.
    return last != words.rend() && IsWordIsShow(static_cast<int>(words.rend() - last) - 1);
}

bool BoardTiles::IsWordRevealed(Tiles tiles)
{
    return std::ranges::all_of(tiles, &BoxComponent::CharacterIsShown);
}

bool BoardTiles::IsAllWordIsShow2() const
{
    // The check is needed because all_of is true for no tiles, and an empty board would count as
    // solved.
    return !wordDisplay.empty() && IsWordRevealed(AllTiles());
}

std::optional<int> BoardTiles::FirstHiddenLetter(int w) const
{
    const Tiles tiles = TilesOf(w);
    const auto hidden = std::ranges::find_if_not(tiles, &BoxComponent::CharacterIsShown);
    if (hidden == tiles.end())
        return {};
    return static_cast<int>(hidden - tiles.begin());
}

std::vector<int> BoardTiles::UnfinishedWords() const
{
    std::vector<int> unfinished;
    for (int w = 0; w < WordCount(); ++w) {
        if (!IsWordIsShow(w))
            unfinished.push_back(w);
    }
    return unfinished;
}

bool BoardTiles::IsStandAloneWord(int w) const
{
    // Also true for a word index that is off the board, which has no tiles to be crossed.
    return std::ranges::none_of(TilesOf(w), &BoxComponent::IsWordCrossed);
}

bool BoardTiles::IsHorizontalWord(int w) const
{
    const Tiles tiles = TilesOf(w);
    // The ends of a word that runs down share their x, so the difference stays below one tile. A
    // single letter counts as not horizontal.
    return !tiles.empty() && tiles.back()->Object().LocalPosition().x - tiles.front()->Object().LocalPosition().x >
                                 BoardGrid::TileSize * scaleFactor;
}

Vec2 BoardTiles::GetWordCenter(int w) const
{
    const auto& tiles = wordDisplay.at(w);
    // Halfway between the first and last letters: ends at x 1 and 5 give 3.
    return (tiles.front()->Object().Position() + tiles.back()->Object().Position()) / 2;
}

float BoardTiles::GetScale(int w) const
{
    // The full-grown scale, since the object's own may still be 0 or in the middle of a tween.
    return wordDisplay.at(w).front()->ScaleItem;
}

void BoardTiles::Starred(int w, int c)
{
    if (const auto tile = GetBoxComponent(w, c); tile && !tile->CharacterIsShown())
        tile->Starred();
}

std::vector<Ref<BoxComponent>> BoardTiles::StandAloneTiles() const
{
    std::vector<Ref<BoxComponent>> tiles;
    // Asking about the tile's first word is enough: a crossing tile makes that word a crossed one.
    std::ranges::copy_if(AllTiles(), std::back_inserter(tiles),
                         [&](const auto& tile) { return IsStandAloneWord(tile->BoxInfoData.i); });
    return tiles;
}

void BoardTiles::SetupStandAloneWord()
{
    for (const auto& tile : StandAloneTiles())
        Starred(tile->BoxInfoData.i, tile->IndexInWord);
}

bool BoardTiles::IsCharacterFireCrackerChoosed(int w, int c) const
{
    const auto tile = GetBoxComponent(w, c);
    return tile && tile->IsChoosedFireCracker;
}

void BoardTiles::SetCharacterFireCrackerChoosed(int w, int c, bool isSet)
{
    if (const auto tile = GetBoxComponent(w, c))
        tile->IsChoosedFireCracker = isSet;
}

void BoardTiles::SetLayerTutorial(const std::string& word)
{
    for (std::size_t w = 0; w < words.size(); ++w)
        if (words[w] == word)
            std::ranges::for_each(TilesOf(static_cast<int>(w)), &BoxComponent::SetLayerTutorial);
}

void BoardTiles::ResetLayerTutorial(const std::string& word)
{
    for (std::size_t w = 0; w < words.size(); ++w)
        if (words[w] == word)
            std::ranges::for_each(TilesOf(static_cast<int>(w)), &BoxComponent::ResetLayerTutorial);
}

void BoardTiles::SetupTutorialChallengeWord()
{
    std::ranges::for_each(StandAloneTiles(), &BoxComponent::SetLayerTutorial);
}

std::vector<Rect> BoardTiles::LiftedAreas() const
{
    std::vector<Rect> areas;
    // Goes through the whole pool and skips inactive tiles, because PutAway does not clear the
    // lifted mark.
    for (const Ref<BoxComponent>& tile : characterPool) {
        if (tile->Object().IsActive() && tile->IsLifted())
            areas.push_back(tile->Area());
    }
    return areas;
}

Rect BoardTiles::Area() const
{
    // Starts with no area and not an empty one, which would stretch the result to the world's
    // origin.
    std::optional<Rect> around;
    for (const Ref<BoxComponent>& tile : AllTiles()) {
        const Rect area = tile->Area();
        around = around ? Rect{{std::min(around->min.x, area.min.x), std::min(around->min.y, area.min.y)},
                               {std::max(around->max.x, area.max.x), std::max(around->max.y, area.max.y)}}
                        : area;
    }
    return around.value_or(Rect{});
}

void BoardTiles::ResetLayerTutorialChallengeWord()
{
    std::ranges::for_each(StandAloneTiles(), &BoxComponent::ResetLayerTutorial);
}

} // namespace quorvel
