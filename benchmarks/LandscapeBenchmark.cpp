/*
 * Times the drawing of the theme's landscapes at 540x960, taking the next picture in each
 * iteration so that the average covers the whole set.
 */
#include "theme/Landscapes.h"

#include <benchmark/benchmark.h>

namespace quorvel {
namespace {

void RasteriseLandscape(benchmark::State& state, Sprite (*landscape)(int), int count)
{
    int next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(landscape(next++ % count).Source()->Rasterise(540, 960));
}
// 32 iterations go through the 16 chapters exactly twice; chapters count from 1, the index from 0.
BENCHMARK_CAPTURE(
    RasteriseLandscape, Chapter, [](int index) { return theme::ChapterLandscape(index + 1); }, 16)
    ->Iterations(32)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RasteriseLandscape, Gallery, theme::GalleryPicture, theme::GalleryPictureCount)
    ->Iterations(theme::GalleryPictureCount)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel
