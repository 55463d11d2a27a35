/*
 * Paints water and what moves on it, from the horizon downward. Lake and Sea fill the area through
 * FillWater and finish with Ripples, which adds a path of light below LightX if an earlier layer
 * has set it. Lake also runs its shore layers itself, because it needs their drawing twice. Swell
 * and Beach are separate layers that go over such water, and Waterfall ends at the horizon.
 */
#include "theme/landscape/motifs/Water.h"

#include "theme/landscape/motifs/Land.h"

namespace quorvel::landscape {

namespace {

void Ripples(Easel& easel)
{
    const auto dash = [&](Color color, Vec2 center, Vec2 size) {
        easel.Box(color, center - size / 2, size, size.y / 2);
    };
    for (int i = 0; i < 30; ++i) {
        const float near = easel.Between(0.03f, 1);
        dash(easel.Haze(0.22f), {easel.Between(0, Width), Lerp(easel.Horizon, Height, near)},
             {easel.Between(40, 110) * (0.6f + near), 3 + near * 4});
    }
    if (!easel.LightX)
        return;
    // Dashes grow sparser and fainter on the way down: 10, 23.7, about 38.4 and so on. Dividing by
    // 420 while stopping at 400 keeps the opacity above zero.
    for (float down = 10; down < 400; down += 13 + down * 0.07f)
        dash(easel.Light(0.75f * (1 - down / 420)), {*easel.LightX + easel.Between(-25, 25), easel.Horizon + down},
             {easel.Between(70, 190), 5 + down * 0.02f});
}

void FillWater(Easel& easel, float bottom, Color far, Color middle, Color near)
{
    easel.Box(easel.Linear({0, easel.Horizon}, {0, Height}, {{0, far}, {0.4f, middle}, {1, near}}), {0, easel.Horizon},
              {Width, bottom - easel.Horizon});
}

} // namespace

void Lake::operator()(Easel& easel) const
{
    easel.Floor = easel.Horizon;
    // Recorded once and pasted twice, since running the layers again would draw new random values
    // and the reflection would not match. While they run, Floor is the horizon, which keeps the
    // feet of standing figures out of the water.
    const std::string land = easel.Record([&] {
        for (const Motif& layer : shore)
            layer(easel);
    });
    easel.Floor = Height;

    const Color sky = Color::FromRgb(easel.Colors.Sky);
    const Color deep = Lerp(Color::FromRgb(easel.Colors.Zenith), easel.Shadow(), 0.4f);
    easel.Paste(land);
    const float bottom = easel.CoverBelow(easel.Horizon);
    FillWater(easel, bottom, easel.Haze(), sky, deep);
    constexpr float Squash = 0.85f;
    // Flips the land about the horizon and flattens it. With the horizon at 1000, a peak at 800
    // lands at 1850 - 0.85 * 800 = 1170, and the waterline stays at 1000.
    easel.Place({{0, easel.Horizon * (1 + Squash)}, {1, -Squash}}, [&] { easel.Paste(land); });
    FillWater(easel, bottom, sky.WithAlpha(0.3f), Lerp(sky, deep, 0.4f).WithAlpha(0.5f), deep.WithAlpha(0.85f));
    easel.Box(easel.Haze(0.5f), {0, easel.Horizon - 1}, {Width, 3});
    Ripples(easel);
}

void Sea(Easel& easel)
{
    const Color middle = Color::FromRgb(easel.Colors.Middle);
    FillWater(easel, easel.CoverBelow(easel.Horizon), Lerp(middle, Color::FromRgb(easel.Colors.Far), 0.7f), middle,
              easel.Shadow());
    Ripples(easel);
}

void Swell::operator()(Easel& easel) const
{
    easel.Depth = depth;
    const float phase = easel.Between(0, 6);
    // The lowest that the crest can dip: `hollow` adds at most one height and the slow sine half
    // of one.
    const float bottom = easel.CoverBelow(y + height * 1.5f);
    const auto wave = [&](float foam) {
        std::vector<Vec2> outline{{Width, bottom}, {0, bottom}};
        for (float x = 0; x <= Width; x += 6) {
            const float angle = x / (40 + height * 0.7f) + phase;
            const float hollow = std::abs(std::sin(angle + 0.35f * std::sin(angle * 2)));
            // The foam is deepest on the sharp peaks, where `hollow` is 0, and thinnest in the
            // troughs.
            outline.push_back({x, y + height * (hollow + 0.5f * std::sin(x / 190 + phase)) + foam * (1.1f - hollow)});
        }
        return outline;
    };
    const auto crest = wave(0);
    auto foam = wave(height * 0.45f);
    easel.Polygon(easel.Land(), crest);
    // Without its two bottom corners the foam line runs left to right; the crest, also without
    // them, then leads back and closes the strip.
    foam.erase(foam.begin(), foam.begin() + 2);
    foam.insert(foam.end(), crest.rbegin(), crest.rend() - 2);
    easel.Polygon(Lerp(easel.Land(), White, 0.55f), foam);
}

void Waterfall::operator()(Easel& easel) const
{
    const float foot = easel.Horizon;
    easel.Box(easel.Fade(lip.y, Color::FromRgb(0x8FDCE6), foot, White), lip - Vec2{width / 2, 0}, {width, foot - lip.y},
              16);
    for (int i = 0; i < 34; ++i) {
        // A streak is at most 160 long, so starting 170 above the foot keeps its end out of the
        // pool. The lip must be more than 180 above the horizon for this range to exist.
        const Vec2 top = easel.Within(lip - Vec2{width / 2 - 8, -10}, {lip.x + width / 2 - 8, foot - 170});
        easel.Line(i % 3 ? White.WithAlpha(0.7f) : Color::FromRgb(0x5FBCD4).WithAlpha(0.5f), easel.Between(4, 9), top,
                   top + Vec2{0, easel.Between(60, 160)});
    }
    easel.Glow(White.WithAlpha(0.7f), {lip.x, foot - 30}, width * 1.3f);
    for (float aside = -1; aside <= 1; aside += 0.2f) {
        const float radius = easel.Between(36, 54) * (1.2f - std::abs(aside) * 0.75f);
        easel.Disc(White, {lip.x + aside * width * 0.9f, foot - radius}, radius);
    }
}

void Beach::operator()(Easel& easel) const
{
    Hills{.y = y, .depth = 0.9f, .swing = 22, .tilt = 170, .cover = 0xFFFFFF}(easel);
    Hills{.y = y + 44, .depth = 1, .swing = 8, .tilt = 180, .cover = 0xC98468}(easel);
    Hills{.y = y + 110, .depth = 1, .swing = 20, .tilt = 150, .cover = 0xFFD08F}(easel);
}

} // namespace quorvel::landscape
