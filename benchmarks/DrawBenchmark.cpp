/*
 * Measures the renderer on variants of one board scene: moving tiles, a still frame, and
 * animations laid over the board. Most of the benchmarks build a DrawScene, add what they need and
 * give RunFrames a function that changes the scene a little for each frame. RunFrames then steps,
 * renders, and reports how much was redrawn and allocated. Two go their own way: one stops at the
 * draw list, the other replays that list's pictures through SDL.
 */
#include "Allocations.h"
#include "DrawScene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Particles.h"
#include "engine/graphics/Polyline.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"
#include "theme/Sprites.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

// Each iteration is one frame, short of handing it to the display.

namespace quorvel {
namespace {

/// `animate` is given a number that swings between 0 and 1 once a second.
template <class Animate>
void RunFrames(benchmark::State& state, DrawScene& scene, Animate animate)
{
    // A first frame fills the caches and sizes the buffers, once for all the others.
    scene.Step();
    scene.Drawer.Render();
    double redrawn = 0;
    // Read after the first frame, so that what it allocates is left out. The counter covers the
    // whole program, so allocations made by the scene's step and by `animate` count as well as the
    // renderer's.
    const std::size_t allocatedBefore = AllocationCount();
    for (auto _ : state) {
        // The fraction of the current second becomes an angle, so 2.25 s gives 90 degrees just as
        // 0.25 s does. Half of the direction's y lies between -0.5 and 0.5, and adding 0.5 moves
        // it to the range from 0 to 1.
        animate(0.5f + Direction(float(std::fmod(Time::Elapsed(), 1)) * 360).y / 2);
        scene.Step();
        for (const Damage& damage : scene.Drawer.Render())
            redrawn += damage.area.Width() * damage.area.Height();
    }
    const auto allocated = double(AllocationCount() - allocatedBefore);
    // A frame has 540 * 960 = 518,400 pixels, so damage averaging 51,840 pixels a frame reads as
    // 10.
    state.counters["redrawn%"] = 100 * redrawn / double(scene.Drawer.Frame().Pixels.size() * state.iterations());
    state.counters["allocations"] = benchmark::Counter(allocated, benchmark::Counter::kAvgIterations);
}

// Stepping the scene and listing what to draw, without rendering in the loop; set against
// DrawMovingBoard, it shows how much of a frame goes into the rest.
void DrawListOfMovingBoard(benchmark::State& state)
{
    DrawScene scene;
    scene.StartMoving();
    for (auto _ : state) {
        scene.Step();
        benchmark::DoNotOptimize(scene.Drawer.BuildDrawList().Items.data());
    }
}

// The tiles are moved by their own components during the step, so `animate` has nothing to do.
void DrawMovingBoard(benchmark::State& state)
{
    DrawScene scene;
    scene.StartMoving();
    RunFrames(state, scene, [](float) {});
}

/// The yardstick for DrawMovingBoard: the same quads, as textures that are ready, through SDL's software renderer.
void DrawBoardWithPlainSdl(benchmark::State& state)
{
    DrawScene scene;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);

    std::vector<std::pair<SDL_Texture*, SDL_Rect>> quads;
    for (const DrawItem& item : scene.Drawer.BuildDrawList().Items) {
        // Throws if an item is anything but a picture copy, so this works only while the still
        // board's draw list holds nothing else.
        const auto& copy = std::get<DrawItem::Copy>(item.what);
        const Raster& raster = copy.picture->raster;
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                 raster.Width(), raster.Height());
        // SDL wants the pitch in bytes, while the stride counts pixels of four bytes. The stride
        // is passed, not the width, as rows may be padded.
        SDL_UpdateTexture(texture, nullptr, raster.Row(0), raster.Stride() * 4);
        // Opaque pictures are copied without blending, so that SDL is not charged for work the
        // picture does not need.
        SDL_SetTextureBlendMode(texture, raster.IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        quads.emplace_back(texture, SDL_Rect{copy.left, copy.top, raster.Width(), raster.Height()});
    }

    for (auto _ : state) {
        for (const auto& [texture, rect] : quads)
            SDL_RenderCopy(renderer, texture, nullptr, &rect);
        // SDL may queue the copies; presenting makes it carry them out, so that the drawing falls
        // within the timed loop.
        SDL_RenderPresent(renderer);
    }
    state.counters["quads"] = double(quads.size());
    // This frees the renderer's textures too, so the quads need no clean-up of their own. The
    // surface it draws into goes after it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

/// The time must not depend on the number of hidden boards.
void DrawUnchangedFrame(benchmark::State& state)
{
    DrawScene scene;
    scene.AddHiddenCopies(int(state.range(0)));
    RunFrames(state, scene, [](float) {});
}

// The landscape fills the canvas behind the board, and its scale swings between 1 and 1.1.
void DrawZoomingLandscape(benchmark::State& state)
{
    DrawScene scene;
    RunFrames(state, scene, [&](float swing) { scene.Landscape.Object().SetLocalScale(1 + swing / 10); });
}

void DrawDialogSpringingOverFadingVeil(benchmark::State& state)
{
    DrawScene scene;
    Image& veil = scene.AddVeil();
    Image& dialog = scene.Root.AddChild<Image>("Dialog", theme::RoundedBox(72), theme::Paper);
    dialog.Object().SetSizeDelta({1100, 1700});
    RunFrames(state, scene, [&](float swing) {
        veil.Tint.a = swing * 0.7f;
        dialog.Tint.a = swing;
        // From 0.7 to 1.05 times its size, in step with both fades, so each frame changes the
        // dialog's size and its opacity together.
        dialog.Object().SetLocalScale(0.7f + swing * 0.35f);
    });
}

void DrawRaysAndConfettiOverFadingVeil(benchmark::State& state)
{
    DrawScene scene;
    Image& veil = scene.AddVeil();
    SceneObject& rays = scene.AddRays();
    const ParticleOptions confetti{.sprite = theme::Art::Confetti(),
                                   .colors{theme::Honey, theme::Sky, theme::Berry},
                                   .burst = 150,
                                   .rate = 100,
                                   .lifetime{1, 2},
                                   .speed{200, 700},
                                   .size{20, 40},
                                   .spin{-360, 360}};
    scene.Root.AddChild<Particles>("Confetti", confetti).Play();
    RunFrames(state, scene, [&](float swing) {
        veil.Tint.a = swing * 0.7f;
        // The twelve rays stand 30 degrees apart, so a full swing brings each one to where its
        // neighbour began.
        rays.SetLocalRotation(swing * 30);
    });
}

void DrawSwipeLine(benchmark::State& state)
{
    DrawScene scene;
    Polyline& line = scene.Root.AddChild<Polyline>("Swipe");
    // Eight points on a circle of radius 3, each 154 degrees on from the last, so the line keeps
    // crossing itself.
    for (int letter = 0; letter < 8; ++letter)
        line.Points.push_back(Vec2{0, -6} + Direction(float(letter) * 154) * 3);
    // Only the last point moves; the other seven stay as they were.
    RunFrames(state, scene, [&](float swing) { line.Points.back().x = swing; });
}

BENCHMARK(DrawListOfMovingBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawMovingBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawBoardWithPlainSdl)->Unit(benchmark::kMillisecond);
// With 50 hidden boards the scene holds 3,750 more tiles, none of them shown; both runs should
// take about as long.
BENCHMARK(DrawUnchangedFrame)->ArgName("hidden")->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawZoomingLandscape)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawDialogSpringingOverFadingVeil)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawRaysAndConfettiOverFadingVeil)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSwipeLine)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
