#pragma once

#include "engine/core/Color.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "tools/editor/DropRule.h"
#include "tools/layout/ToolLevelManager.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

class Image;
class TextLabel;

/// The view of a grid cell, and of a letter box over one.
class BoxSprite : public Component {
public:
    /// The tints of the normal and the highlighted cell.
    std::array<Color, 2> SpriteHightLight;
    Ref<Image> ImgHighLight;
    GridCell PosInMatrix;
    Ref<TextLabel> TxtValue;
    /// Only letter boxes have the two word labels.
    Ref<TextLabel> TxtIndexWord;
    Ref<TextLabel> TxtIndexWordCross;
    bool isShow = true;

    /// A grid cell, or with `isLetterBox` a letter box with its word labels, as a child of `parent`.
    static BoxSprite& Make(SceneObject& parent, bool isLetterBox);

    void SetTextBox(const std::string& text);
    void SetIndexWord(const std::string& text);
    void SetIndexWordCross(const std::string& text);
    void SetColorText(Color color);
    void SetHighLightItem();
    void UnsetHightLight();
    /// Flips whether the word labels show; nothing on a box without them.
    void SetShowIndexWord();

private:
    void OnStart() override;
};

/// Lets the designer drag a letter box over the grid. It stands for one word of its cell: the second one there when
/// `isCrossingBox`.
class BoxBehaviour : public Component, public DragHandler {
public:
    Ref<SceneObject> Overlay;
    bool isMoveBox = false;
    bool isCrossingBox = false;
    /// Called as the box is let go, and with false while one moves.
    std::function<void(BoxBehaviour&)> onDropped;
    std::function<void(bool on)> activeScroll;

    bool CatchesPress() const override { return true; }
    void OnBeginDrag(Vec2 point) override;
    void OnDrag(Vec2 point, Vec2 delta) override;
    void OnEndDrag() override;
};

/// The grid of the level tool: a cell for each cell of the layout matrix, and a letter box over each placed letter,
/// two over a crossing, one for each word. Cell [x, y] stands `GridGeometry::Step` units right for each column and
/// down for each row from cell [0, 0].
class MatrixBoxsView : public Component {
public:
    static constexpr float CellSize = 100;

    explicit MatrixBoxsView(ToolLevelManager& tool);

    int width = 0;
    int height = 0;
    GridGeometry geometry;
    std::vector<std::vector<Ref<SceneObject>>> boxsShow;
    std::vector<std::vector<Ref<BoxSprite>>> testBoxsValue;
    Ref<SceneObject> LetterLayer;
    std::vector<Ref<BoxSprite>> listBoxClone;
    /// The board-frame mode: the left button marks a frame, the right one clears it.
    bool IsDrawBoard = false;
    /// Called with false while a letter box moves, and with true after.
    std::function<void(bool on)> activeScroll;

    /// The drop rule for a letter box that was let go.
    void SetCurrentBoxSelected(BoxBehaviour& box);
    void CheckMapData(Vec2 pointer);
    void ResetHighlight();
    void SetDataTestMatrix();
    void ResetShowData();
    void SetDataFinal(const Level& level);

    void GenerateAllValueMapItem();
    void Reset();
    void ShowIndexWords();

    /// The world size of a cell's step, as the map is zoomed now.
    float WorldStep() const;

private:
    void OnCreated() override;
    void OnUpdate() override;
    BoxSprite& AddLetterBox(const ItemBox& cell, bool isCrossingBox);

    Ref<SceneObject> CellLayer;
    ToolLevelManager& tool;
};

} // namespace quorvel
