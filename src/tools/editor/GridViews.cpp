/*
 * Shows the tool's matrix as a grid of fixed cells with draggable letter boxes over it. When the
 * tool reports generated words, the view makes a box for each word of each filled cell, and a
 * reset destroys them. BoxBehaviour follows the drag and reports its end to the view, which lets
 * the drop rule change the matrix and then brings positions and labels in line with it. The matrix
 * is the truth, and the boxes mirror it. Separately, the fixed cells show test data, a finished
 * level or the highlighted frame.
 */
#include "tools/editor/GridViews.h"

#include "engine/graphics/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"
#include "theme/Type.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr float LabelInset = 8;
constexpr Color TestCrossed{1, 0, 0, 1};
constexpr Color TestPlain{0, 1, 0, 1};

TextLabel& AddLabel(SceneObject& parent, std::string name, float size, Color color)
{
    TextStyle style = theme::OnPaper(size, color);
    style.wrap = false;
    TextLabel& label = parent.AddChild<TextLabel>(std::move(name), "", style);
    label.Object().Fill();
    return label;
}

TextLabel& AddCornerLabel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset)
{
    TextLabel& label =
        parent.AddChild<TextLabel>(std::move(name), "", theme::OnPaper(theme::TextSize::Caption, theme::White));
    label.Object().Place(anchor, offset);
    return label;
}

} // namespace

// Builds both kinds of box. A plain cell gets no word labels, so the methods that use them test
// for null, while the letter label exists in both kinds.
BoxSprite& BoxSprite::Make(SceneObject& parent, bool isLetterBox)
{
    SceneObject& object = parent.AddChild(isLetterBox ? "LetterBox" : "Cell");
    object.SetSizeDelta({MatrixBoxsView::CellSize, MatrixBoxsView::CellSize});
    BoxSprite& box = object.Add<BoxSprite>();
    // The first colour is the normal one and the second the highlight. A letter box has the same
    // colour twice, so highlighting does not change its look.
    box.SpriteHightLight =
        isLetterBox ? std::array{theme::Sky, theme::Sky} : std::array{theme::Sand, theme::Honey.WithAlpha(0.8f)};
    Image& image = object.Add<Image>(theme::RoundedBox(16), box.SpriteHightLight[0]);
    // Plain cells let the pointer through, and letter boxes take it so that they can be dragged.
    image.BlocksPointer = isLetterBox;
    box.ImgHighLight = image;
    box.TxtValue = AddLabel(object, "Letter", isLetterBox ? theme::TextSize::Title : theme::TextSize::Heading,
                            isLetterBox ? theme::White : theme::Ink);
    if (isLetterBox) {
        box.TxtIndexWord = AddCornerLabel(object, "Word", Anchor::TopLeft, {LabelInset + 12, -LabelInset - 16});
        box.TxtIndexWordCross =
            AddCornerLabel(object, "CrossingWord", Anchor::BottomRight, {-LabelInset - 12, LabelInset + 16});
    }
    return box;
}

void BoxSprite::OnStart()
{
    // New letter boxes begin with their word labels hidden.
    SetShowIndexWord();
}

void BoxSprite::SetTextBox(const std::string& text)
{
    TxtValue->SetText(text);
}

void BoxSprite::SetIndexWord(const std::string& text)
{
    if (TxtIndexWord)
        TxtIndexWord->SetText(text);
}

void BoxSprite::SetIndexWordCross(const std::string& text)
{
    if (TxtIndexWordCross)
        TxtIndexWordCross->SetText(text);
}

void BoxSprite::SetColorText(Color color)
{
    // The style is copied and set again whole, so that size and wrapping survive the change of
    // colour.
    TextStyle style = TxtValue->Style();
    style.color = color;
    TxtValue->SetStyle(style);
}

void BoxSprite::SetHighLightItem()
{
    if (ImgHighLight)
        ImgHighLight->Tint = SpriteHightLight[1];
}

void BoxSprite::UnsetHightLight()
{
    if (ImgHighLight)
        ImgHighLight->Tint = SpriteHightLight[0];
}

void BoxSprite::SetShowIndexWord()
{
    // The two word labels are made together, so one test covers both.
    if (!TxtIndexWord)
        return;
    // This flips the state instead of setting it, so a second call undoes the first.
    isShow = !isShow;
    TxtIndexWord->Object().SetActive(isShow);
    TxtIndexWordCross->Object().SetActive(isShow);
}

void BoxBehaviour::OnBeginDrag(Vec2 point)
{
    isMoveBox = true;
    Overlay->SetActive(true);
    Object().SendToFront();
    if (activeScroll)
        activeScroll(false);
}

void BoxBehaviour::OnDrag(Vec2 point, Vec2 delta)
{
    // Dragging moves the object alone. PosInMatrix keeps the source cell until the drop, which
    // finds the target from where the box then stands.
    Object().SetPosition(point);
}

void BoxBehaviour::OnEndDrag()
{
    isMoveBox = false;
    Overlay->SetActive(false);
    // The drop is settled before scrolling is switched on again.
    if (onDropped)
        onDropped(*this);
    if (activeScroll)
        activeScroll(true);
}

// The width counts rows and the height counts columns, because x is a row in the matrix.
MatrixBoxsView::MatrixBoxsView(ToolLevelManager& tool)
    : width(tool.matrixBoxs.Width()), height(tool.matrixBoxs.Height()), tool(tool)
{}

void MatrixBoxsView::OnCreated()
{
    Object().SetSizeDelta({GridGeometry::Step * height, GridGeometry::Step * width});
    // Centres the grid on the object. With 3 rows and 5 columns the origin is (-212, 106), and the
    // last cell lands at (212, -106).
    geometry.origin = {-GridGeometry::Step * (height - 1) / 2, GridGeometry::Step * (width - 1) / 2};
    CellLayer = Object().AddChild("Cells");
    LetterLayer = Object().AddChild("Letters");
    boxsShow.assign(width, std::vector<Ref<SceneObject>>(height));
    testBoxsValue.assign(width, std::vector<Ref<BoxSprite>>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            BoxSprite& cell = BoxSprite::Make(*CellLayer, false);
            cell.PosInMatrix = {x, y};
            cell.Object().SetLocalPosition(geometry.PositionOf({x, y}));
            boxsShow[x][y] = cell.Object();
            testBoxsValue[x][y] = cell;
            // Stored in the matrix for AddLetterBox, which places its boxes by it. The letter
            // layer must therefore share the cell layer's place and scale.
            tool.matrixBoxs.At(x, y).localPosition = geometry.PositionOf({x, y});
        }
    }
    tool.OnReset.Add(*this, [this] { Reset(); });
    tool.OnGenerated.Add(*this, [this] { GenerateAllValueMapItem(); });
}

// The vertical scale serves for both axes, so the view must be scaled evenly. At a scale of 0.5 a
// step is 53.
float MatrixBoxsView::WorldStep() const
{
    return GridGeometry::Step * Object().WorldScale().y;
}

void MatrixBoxsView::OnUpdate()
{
    if (!IsDrawBoard)
        return;
    if (Pointer::IsPressed())
        CheckMapData(Pointer::WorldPosition());
    if (Pointer::IsSecondaryPressed())
        ResetHighlight();
}

void MatrixBoxsView::CheckMapData(Vec2 pointer)
{
    // Presses on the tool's controls below the grid leave the frame alone.
    if (!Object().WorldRect().Contains(pointer))
        return;
    // Clearing first leaves just one frame lit at a time.
    ResetHighlight();
    // The pointer is in world coordinates, so the origin and the step are converted to match it.
    const Vec2 origin = CellLayer->LocalToWorld().Apply(geometry.origin);
    for (const GridCell cell : BoardFrame(tool.matrixBoxs, pointer, origin, WorldStep()))
        testBoxsValue[cell.x][cell.y]->SetHighLightItem();
}

void MatrixBoxsView::ResetHighlight()
{
    for (auto& row : testBoxsValue)
        for (auto& cell : row)
            cell->UnsetHightLight();
}

// Copies the matrix to the fixed cells, the blank character of empty ones included. Crossed cells
// turn red and the others green.
void MatrixBoxsView::SetDataTestMatrix()
{
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const ItemBox& cell = tool.matrixBoxs.At(x, y);
            testBoxsValue[x][y]->SetTextBox(std::string(1, cell.value));
            testBoxsValue[x][y]->SetColorText(cell.isCrossed ? TestCrossed : TestPlain);
        }
    }
}

void MatrixBoxsView::ResetShowData()
{
    for (auto& row : testBoxsValue) {
        for (auto& cell : row) {
            cell->SetTextBox("");
            cell->SetColorText(theme::Ink);
        }
    }
}

void MatrixBoxsView::SetDataFinal(const Level& level)
{
    // The smaller size wins in each direction. Cells beyond the level keep the text they had.
    for (int x = 0; x < std::min(level.w, width); ++x)
        for (int y = 0; y < std::min(level.h, height); ++y)
            testBoxsValue[x][y]->SetTextBox(level.At(x, y).v);
}

BoxSprite& MatrixBoxsView::AddLetterBox(const ItemBox& cell, bool isCrossingBox)
{
    BoxSprite& box = BoxSprite::Make(*LetterLayer, true);
    box.Object().SetLocalPosition(cell.localPosition);
    box.SetTextBox(std::string(1, cell.value));
    box.SetIndexWord(std::to_string(cell.indexWord));
    // Both boxes of a crossed cell show both words, so either can be read whichever lies on top.
    box.SetIndexWordCross(isCrossingBox || cell.isCrossed ? std::to_string(cell.indexWordCross) : "");
    box.PosInMatrix = {cell.x, cell.y};

    SceneObject& overlay = box.Object().AddChild("Overlay");
    overlay.Add<Image>(theme::RoundedBox(16), theme::Honey.WithAlpha(0.45f));
    overlay.Fill();
    overlay.SetActive(false);
    BoxBehaviour& behaviour = box.Object().Add<BoxBehaviour>();
    behaviour.Overlay = overlay;
    behaviour.isCrossingBox = isCrossingBox;
    behaviour.onDropped = [this](BoxBehaviour& dropped) { SetCurrentBoxSelected(dropped); };
    // The view's own callback is looked up when the drag happens, so it may be set after the boxes
    // were made.
    behaviour.activeScroll = [this](bool on) {
        if (activeScroll)
            activeScroll(on);
    };
    listBoxClone.push_back(box);
    return box;
}

void MatrixBoxsView::GenerateAllValueMapItem()
{
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const ItemBox& cell = tool.matrixBoxs.At(x, y);
            if (cell.IsEmpty())
                continue;
            AddLetterBox(cell, false);
            // A crossed cell gets a second box at the same place, so that each of its words can be
            // dragged away by itself.
            if (cell.isCrossed)
                AddLetterBox(cell, true);
        }
    }
}

void MatrixBoxsView::Reset()
{
    // Newest first. A reference may already be empty, hence the test.
    for (auto box = listBoxClone.rbegin(); box != listBoxClone.rend(); ++box)
        if (*box)
            (*box)->Object().Destroy();
    listBoxClone.clear();
}

void MatrixBoxsView::ShowIndexWords()
{
    for (auto& box : listBoxClone)
        box->SetShowIndexWord();
}

void MatrixBoxsView::SetCurrentBoxSelected(BoxBehaviour& dropped)
{
    BoxSprite& box = *dropped.Object().Get<BoxSprite>();
    const GridCell source = box.PosInMatrix;
    const GridCell target = geometry.CellAt(box.Object().LocalPosition());
    // The namespace is needed, because the member of the same name would hide the free function.
    const Drop drop = quorvel::SetCurrentBoxSelected(tool.matrixBoxs, source, target, dropped.isCrossingBox);
    // After a refusal or a return, drop.cell is the source, so this also puts the box back.
    box.Object().SetLocalPosition(geometry.PositionOf(drop.cell));
    if (drop.outcome != DropOutcome::Moved)
        return;

    // The box that stays behind now stands for its cell's only word; the moved one for its word in the new cell.
    const ItemBox& left = tool.matrixBoxs.At(source.x, source.y);
    // The moved box still has the source as its PosInMatrix here, so it is left out by address.
    // When the source held one word, no other box matches.
    for (auto& other : listBoxClone) {
        if (other && &*other != &box && other->PosInMatrix == source) {
            other->Object().Get<BoxBehaviour>()->isCrossingBox = false;
            other->SetIndexWord(std::to_string(left.indexWord));
            other->SetIndexWordCross("");
        }
    }
    const ItemBox& now = tool.matrixBoxs.At(drop.cell.x, drop.cell.y);
    box.PosInMatrix = drop.cell;
    dropped.isCrossingBox = drop.isCrossingBox;
    box.SetIndexWord(std::to_string(now.indexWord));
    box.SetIndexWordCross(now.isCrossed ? std::to_string(now.indexWordCross) : "");
    // The box that was already there was labelled when its cell had one word. After word 3 lands
    // on word 5, both boxes show 5 and 3. The earlier box still stands for the first word, so its
    // flag needs no change.
    if (now.isCrossed) {
        for (auto& other : listBoxClone)
            if (other && &*other != &box && other->PosInMatrix == drop.cell)
                other->SetIndexWordCross(std::to_string(now.indexWordCross));
    }
}

} // namespace quorvel
