/*
 * Supplies the sprites that need more than a fixed name: gift parts and ranks, whose file names
 * are put together or looked up here, and coin heaps, which are painted pixel by pixel. CoinPile
 * keeps one sprite for each heap size, backed by a CoinPileSource. When that source is asked for a
 * bitmap, it rasterises the coin icon for each place in its table and blends the results with
 * DrawOver.
 */
#include "theme/Sprites.h"

#include "engine/core/PerRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace quorvel::theme {

namespace {

/// A heap of the one coin icon, back to front: a coin's centre and width, as fractions of the heap's height from its
/// left and its top.
struct CoinPlace {
    float x;
    float y;
    float side;
};
constexpr Vec2 CoinPileSize{360, 300};
// The index is the heap's size. A row missing here would still compile and leave an empty list,
// which draws nothing.
const std::array<std::vector<CoinPlace>, Art::CoinPileCount> CoinPiles{{
    {{0.6f, 0.5f, 0.62f}},
    {{0.48f, 0.44f, 0.56f}, {0.72f, 0.58f, 0.56f}},
    {{0.6f, 0.36f, 0.5f}, {0.4f, 0.62f, 0.5f}, {0.8f, 0.62f, 0.5f}},
    {{0.45f, 0.3f, 0.46f}, {0.75f, 0.3f, 0.46f}, {0.3f, 0.64f, 0.46f}, {0.6f, 0.66f, 0.46f}, {0.9f, 0.64f, 0.46f}},
    {{0.6f, 0.22f, 0.42f},
     {0.38f, 0.42f, 0.42f},
     {0.82f, 0.42f, 0.42f},
     {0.2f, 0.7f, 0.42f},
     {0.47f, 0.72f, 0.42f},
     {0.74f, 0.72f, 0.42f},
     {1.0f, 0.7f, 0.42f}},
}};

/// Draws `top` over `bottom` at (x, y), pixels not premultiplied.
void DrawOver(Bitmap& bottom, const Bitmap& top, int left, int upper)
{
    // Starting at -upper and -left skips what falls outside the bitmap. The largest heap needs
    // this: at 360 by 300 its outer coins reach 3 pixels past both sides.
    for (int y = std::max(0, -upper); y < top.Height && upper + y < bottom.Height; ++y) {
        for (int x = std::max(0, -left); x < top.Width && left + x < bottom.Width; ++x) {
            const std::uint32_t over = top.At(x, y);
            const float a = float(over >> 24) / 255;
            // Skipping clear pixels also keeps alpha above zero for the division below.
            if (a <= 0)
                continue;
            std::uint32_t& under = bottom.At(left + x, upper + y);
            const float b = float(under >> 24) / 255 * (1 - a);
            const float alpha = a + b;
            std::uint32_t mixed = std::uint32_t(std::lround(alpha * 255)) << 24;
            for (const int shift : {16, 8, 0}) {
                // Each colour is weighted by its share of the coverage, then divided by the total
                // because pixels are stored unmultiplied. A half-covering 200 over an opaque 100
                // gives about 150; over a clear pixel it stays 200.
                const float channel = (float((over >> shift) & 0xff) * a + float((under >> shift) & 0xff) * b) / alpha;
                mixed |= std::uint32_t(std::lround(channel)) << shift;
            }
            // Written only after the loop, which reads the old value for each channel.
            under = mixed;
        }
    }
}

class CoinPileSource final : public SpriteSource {
public:
    explicit CoinPileSource(int size) : size(size) {}

    Vec2 Size() const override { return CoinPileSize; }

    Bitmap Rasterise(int width, int height) const override
    {
        Bitmap heap = Bitmap::Transparent(width, height);
        const Sprite coin = Emoji::Coin();
        // The heap is wider than it is high: its places are fractions of its height, centred across its width.
        const float across = (float(width) - float(height)) / 2;
        for (const CoinPlace& place : CoinPiles.at(std::size_t(size))) {
            // Each coin is rasterised at its final size rather than scaled afterwards, and is at
            // least one pixel wide in a tiny heap.
            const int side = std::max(1, int(std::lround(place.side * float(height))));
            const Bitmap drawn = coin.Source()->Rasterise(side, side);
            // Taking 0.1 from x makes 0.6 the middle: at 360 by 300, 30 + 0.5 * 300 = 180.
            DrawOver(heap, drawn, int(std::lround(across + (place.x - 0.1f) * float(height) - float(side) / 2)),
                     int(std::lround(place.y * float(height) - float(side) / 2)));
        }
        return heap;
    }

private:
    int size;
};

Sprite GiftPart(GiftColor color, std::string_view part)
{
    // Must keep the order of GiftColor, whose value is the index: Berry is 2, so its lid is
    // "art/gifts/berry-lid".
    constexpr std::array Names{"honey", "sky", "berry", "leaf"};
    return Sprite::Load(fmt::format("art/gifts/{}-{}", Names.at(static_cast<std::size_t>(color)), part));
}

} // namespace

Sprite Art::GiftBox(GiftColor color)
{
    return GiftPart(color, "box");
}

Sprite Art::GiftBase(GiftColor color)
{
    return GiftPart(color, "base");
}

Sprite Art::GiftLid(GiftColor color)
{
    return GiftPart(color, "lid");
}

Sprite Art::CoinPile(int size)
{
    // One sprite for each heap in a run, so that each is rasterised once for each size it is drawn at.
    using Heaps = std::array<Sprite, CoinPileCount>;
    Heaps& heaps = PerRun<Heaps>();
    // A reference into the shared array, so the sprite made below stays there for later calls.
    Sprite& heap = heaps.at(std::size_t(std::clamp(size, 0, CoinPileCount - 1)));
    if (!heap)
        heap = Sprite(std::make_shared<CoinPileSource>(std::clamp(size, 0, CoinPileCount - 1)));
    return heap;
}

Sprite Ranks::Trophy(int place)
{
    static constexpr std::array<std::string_view, TrophyCount> Cups{
        "art/events/trophy-gold", "art/events/trophy-silver", "art/events/trophy-bronze"};
    return Sprite::Load(Cups[std::size_t(std::clamp(place, 0, TrophyCount - 1))]);
}

Sprite Ranks::Title(int place)
{
    // Files count from 1: place 0 loads title-1, and places 4 and 9 both load title-5.
    return Sprite::Load(fmt::format("art/events/title-{}", std::clamp(place, 0, TitleCount - 1) + 1));
}

std::vector<Sprite> InlineSprites()
{
    // The position is the number that labels use, so a new sprite belongs at the end.
    return {Emoji::Coin(),     Emoji::EventToken(), Emoji::Hint(),    Emoji::Firecracker(),
            Emoji::Bullseye(), Emoji::Bee(),        Art::RemoveAds(), Art::FreeBeeTime()};
}

} // namespace quorvel::theme
