/*
 * Lays out a row of tilted letter tiles with a line of text beneath, and animates the row. Build
 * hands each tile to the LogoView, and Hop later moves those same objects.
 */
#include "ui/screens/home/GameLogo.h"

#include "ui/kit/Kit.h"

namespace quorvel {

namespace {

struct LogoTile {
    const char* letter;
    float tilt;
};

constexpr std::array<LogoTile, 7> Tiles{{{"Q", 5}, {"U", -3}, {"O", 2}, {"R", -4}, {"V", 3}, {"E", -2}, {"L", 4}}};
constexpr float TileSide = 140;
constexpr float TilePitch = 148;

SceneObject& AddTile(SceneObject& logo, const LogoTile& tile, float x)
{
    const auto face =
        kit::Stack(kit::Picture{.sprite = theme::Art::TileFound(), .size = {TileSide, TileSide}},
                   kit::Text{.text = tile.letter, .style = theme::OnPaper(88)} | kit::At(Anchor::Center, {0, 5}));
    return (face | kit::At(Anchor::Center, {x, 0})).Build(logo).SetLocalRotation(tile.tilt);
}

} // namespace

// Each tile goes up and back, 0.14 s each way, and starts 0.05 s after its neighbour, so the
// seventh sets off at 0.3 s. The yoyo's second loop brings it back to its starting height.
void LogoView::Hop(const Sequence& timeline) const
{
    float delay = 0;
    for (const auto& tile : tiles) {
        timeline.Join(Tweens::MoveAnchoredY(*tile, 36, 0.14f).SetLoops(2, LoopType::Yoyo).SetDelay(delay));
        delay += 0.05f;
    }
}

SceneObject& GameLogo::Build(SceneObject& screen) const
{
    auto& view = screen.AddChild<LogoView>("Logo");
    SceneObject& logo = view.Object().Place(Anchor::Top, {0, -426});

    // Centres the row: seven tiles at a pitch of 148 run from -444 to 444, with the fourth at 0.
    float x = -TilePitch * (Tiles.size() - 1) / 2;
    for (const LogoTile& tile : Tiles) {
        view.tiles.emplace_back(AddTile(logo, tile, x));
        x += TilePitch;
    }

    TextStyle spaced = theme::OnScenery(theme::TextSize::Title);
    spaced.letterSpacing = 21;
    (kit::Text{.text = "RAVUD", .style = spaced} | kit::At(Anchor::Center, {0, -156})).Build(logo);
    return into(view);
}

} // namespace quorvel
