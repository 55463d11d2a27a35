#include "engine/render/Renderer.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Layout.h"
#include "engine/core/Faults.h"
#include "engine/render/Compositor.h"
#include "engine/render/SpriteQuad.h"

namespace quorvel {
namespace {

Ref<Renderer> current;

/// Room for what covers the screen twice over: what a screen shows and what the one before it showed, as a phone's game
/// keeps. Past it, the pictures that nobody shows go, those not drawn for longest first.
std::size_t CacheBudget(const PixelView& frame)
{
    return 2 * std::size_t(frame.Width) * std::size_t(frame.Height) * sizeof(std::uint32_t);
}

bool HidesAll(const PlacedGraphic& placed, const Affine& worldToPixels, PixelRect screen)
{
    const Affine& toWorld = placed.toWorld;
    if (placed.alpha < 1 || placed.graphic->Tint.a < 1 || toWorld.xAxis.y != 0 || toWorld.yAxis.x != 0)
        return false;
    const Rect covered = toWorld.Apply(placed.rect).Intersection(placed.clip);
    return !covered.IsEmpty() && PixelRect::Nearest(worldToPixels.Apply(covered)).Contains(screen) &&
           placed.graphic->IsOpaque();
}

} // namespace

Renderer::Renderer(int width, int height, Footage footage)
    : footage(footage), frame(Bitmap::Transparent(width, height)), target(frame.View()), grid(width, height)
{
    if (footage == Footage::Moving) {
        current = this;
        cache.AdoptEarly();
    }
}

Ref<Renderer> Renderer::Current()
{
    return current;
}

void Renderer::Resize(int width, int height)
{
    frame = Bitmap::Transparent(width, height);
    target = frame.View();
    grid = DamageGrid(width, height);
    Restart();
}

void Renderer::DrawInto(PixelView pixels)
{
    frame = {};
    target = pixels;
    grid = DamageGrid(pixels.Width, pixels.Height);
    Restart();
}

void Renderer::Restart()
{
    backdrop.Drop();
    settled = false;
    lastRevision = 0;
    lastPlaced.clear();
    lastLooks.clear();
}

std::span<const Damage> Renderer::Render()
{
    const bool asBefore = PlaceAndCompare();
    if (asBefore && settled && cache.IsIdle()) {
        backdrop.Rest();
        return {};
    }
    const std::span<const Damage> damaged = grid.Compare(DrawPlaced(), backdrop.Depth());
    for (const Damage& damage : damaged)
        backdrop.Composite(list, damage, grid, target);
    backdrop.EndFrame(grid.Unchanged(), damaged);
    // A picture that changes its size is drawn from another raster of it until it rests, and one that was being
    // rasterised has stood in for: the frame after such a one can differ from it with nothing changed in the scene.
    settled = asBefore && damaged.empty() && cache.IsIdle();
    return damaged;
}

bool Renderer::PlaceAndCompare()
{
    const Affine worldToPixels = WorldToPixels();
    // With nothing placed anew and no setting changed, the graphics lie where they lay: only their looks are read.
    const std::uint64_t revision = PlaceRevision();
    const bool samePlaces = revision == lastRevision && worldToPixels == lastWorldToPixels &&
                            PlacingSettings(withSettings, placed) == lastSettings;
    if (!samePlaces) {
        PlaceGraphics(placed, &withSettings);
        lastSettings = PlacingSettings(withSettings, placed);
        lastRevision = revision;
    }

    bool same = samePlaces || (placed.size() == lastPlaced.size() && worldToPixels == lastWorldToPixels);
    looks.clear();
    for (std::size_t index = 0; index < placed.size(); ++index) {
        const std::optional<std::uint64_t> look = placed[index].graphic->Look();
        looks.push_back(look.value_or(0));
        same = same && look && *look == lastLooks[index] && (samePlaces || placed[index] == lastPlaced[index]);
    }
    // Assigned, not swapped: each keeps its memory, so an unchanged frame allocates nothing.
    if (!samePlaces)
        lastPlaced = placed;
    lastLooks = looks;
    lastWorldToPixels = worldToPixels;
    return same;
}

const DrawList& Renderer::BuildDrawList()
{
    // Its frame has not been compared with the last one.
    settled = false;
    lastRevision = 0;
    PlaceGraphics(placed);
    return DrawPlaced();
}

const DrawList& Renderer::DrawPlaced()
{
    list.Clear();
    const Painter::Target painted{list, cache, footage, WorldToPixels(), {0, 0, target.Width, target.Height}};
    std::size_t first = placed.size();
    while (first > 0 && !HidesAll(placed[--first], painted.worldToPixels, painted.screen)) {
    }
    const auto draw = [&](const Painter::Target& into, std::span<const PlacedGraphic> graphics) {
        for (const PlacedGraphic& each : graphics) {
            Painter painter(into, each);
            if (painter.CanShowAnything())
                Faults::Contain([&] { each.graphic->Draw(painter, each.rect); });
        }
    };

    cache.BeginFrame(CacheBudget(target));
    // What an opaque screen covers for a while (an advert, say) keeps its rasters as if it were drawn: it is still
    // there to show when that goes, and making them again, when room ran short meanwhile, would hold up that frame.
    if (first > 0) {
        Painter::Target covered = painted;
        covered.covered = true;
        draw(covered, std::span(placed).first(first));
    }

    // The pictures that this frame draws for the first time are rasterised side by side, off the main thread.
    const std::span<const PlacedGraphic> shown = std::span(placed).subspan(first);
    cache.Gather();
    draw(painted, shown);
    if (cache.StopGathering()) {
        list.Clear();
        draw(painted, shown);
    }
    return list;
}

void Renderer::Prepare(const Sprite& sprite, Vec2 worldSize)
{
    const Vec2 size = WorldToPixels().Apply(Rect{{}, worldSize}).Size();
    cache.Prepare(cache.ShelfOf(sprite), PlainShape(size));
}

Affine Renderer::WorldToPixels() const
{
    const Rect view = Camera::View();
    const Vec2 scale{float(target.Width) / view.Width(), float(target.Height) / view.Height()};
    return {{scale.x, 0}, {0, -scale.y}, {-view.min.x * scale.x, view.max.y * scale.y}};
}

} // namespace quorvel
