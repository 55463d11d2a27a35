/*
 * Builds the scene that the drawing benchmarks share: a canvas with a landscape filling it and a
 * board of lettered tiles, plus extras that a benchmark asks for. The constructor steps and
 * renders once, so a benchmark starts from a scene whose first frame is already drawn.
 */
#include "DrawScene.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "theme/Landscapes.h"
#include "theme/Palette.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

constexpr int Tiles = 75;
constexpr int Columns = 7;

// Circles its object around the place where it started, 60 units out. The centre is kept from the
// start, since adding the offset to the current position would make the object drift.
struct Orbit : Component {
    void OnStart() override { center = Object().LocalPosition(); }
    void OnUpdate() override { Object().SetLocalPosition(center + Direction(float(Time::Elapsed()) * 360) * 60); }

    Vec2 center;
};

void BuildBoard(SceneObject& board)
{
    for (int index = 0; index < Tiles; ++index) {
        const int row = index / Columns;
        // Columns run from -3 to 3 and rows from 5 down to -5, which centres the grid: tile 9 is
        // in row 1, column 2, at (-160, 640).
        const Vec2 place = Vec2{float(index % Columns - 3), float(5 - row)} * 160;
        SceneObject& tile = board.AddChild<Image>("Tile", theme::Art::TileFound()).Object();
        tile.SetSizeDelta({144, 144}).Place(Anchor::Center, place);
        const std::string letter(1, char('A' + index % 26));
        tile.AddChild<TextLabel>("Letter", letter, TextStyle{.size = 96, .color = theme::Ink}).Object().Fill();
    }
}

} // namespace

// The engine is declared before these references in the class, so it already exists when the
// scene's root is asked for.
DrawScene::DrawScene()
    : Root(Scene::Root().AddChild("Canvas")),
      Landscape(Root.AddChild<Image>("Landscape", theme::HomeLandscape(), Color{}, ImageType::Cover)),
      Board(Root.AddChild("Board"))
{
    Root.Add<Canvas>(0);
    Root.Add<CanvasScaler>();
    Landscape.Object().Fill();
    BuildBoard(Board);
    Step();
    Drawer.Render();
}

DrawScene::~DrawScene()
{
    std::filesystem::remove_all(dataDir);
}

void DrawScene::StartMoving()
{
    // Every fifth of 75 tiles makes 15, and each carries its letter along.
    for (int index = 0; index < Tiles; index += 5)
        Board.Child(index).Add<Orbit>();
}

void DrawScene::AddHiddenCopies(int count)
{
    for (int copy = 0; copy < count; ++copy)
        BuildBoard(Root.AddChild("Hidden").SetActive(false));
}

Image& DrawScene::AddVeil()
{
    Image& veil = Root.AddChild<Image>("Veil", Sprite::Solid(), theme::Veil);
    veil.Object().Fill();
    return veil;
}

SceneObject& DrawScene::AddRays()
{
    SceneObject& rays = Root.AddChild("Rays");
    for (int index = 0; index < 12; ++index) {
        Image& ray = rays.AddChild<Image>("Ray", theme::Art::Ray(), theme::Honey.WithAlpha(0.5f));
        // Pivoting at the bottom, the rays fan out from one point, and twelve steps of 30 degrees
        // close the circle.
        ray.Object().SetPivot(Anchor::Bottom).SetSizeDelta({120, 450}).SetLocalRotation(float(index) * 30);
    }
    return rays;
}

} // namespace quorvel
