/*
 * Rasterises the theme's pictures and judges them by their pixels: whether they show something,
 * have no holes, differ from one another and leave text readable. Sprites are first laid on equal
 * cards and landscapes shrunk to thumbnails, since bitmaps can be compared only at the same size.
 * Some tests also save a contact sheet to the views folder, so the pictures can be looked at.
 */
#include "engine/sdl/Screenshot.h"
#include "support/ContactSheet.h"
#include "support/EngineTest.h"
#include "theme/Landscapes.h"
#include "theme/Palette.h"
#include "theme/Sprites.h"

#include <algorithm>
#include <cmath>

namespace quorvel::theme {
namespace {

using PicturesTest = EngineTest;

// The number of different chapter landscapes before they repeat.
constexpr int ChapterCycle = 16;

// Splits a packed pixel: the low 24 bits are the colour, and the top 8 bits are the alpha, scaled
// from 0..255 to 0..1.
Color ToColor(std::uint32_t argb)
{
    return Color::FromRgb(int(argb & 0xFFFFFF)).WithAlpha(float(argb >> 24) / 255);
}

/// The mean difference of a colour channel, from 0 to 1.
float Difference(const Bitmap& a, const Bitmap& b)
{
    float sum = 0;
    // Both bitmaps must have the same size, because b is read with the indices of a. Alpha is not
    // compared.
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        const Color gap = ToColor(a.Pixels[i]) - ToColor(b.Pixels[i]);
        sum += std::abs(gap.r) + std::abs(gap.g) + std::abs(gap.b);
    }
    return sum / float(a.Pixels.size() * 3);
}

// The contrast ratio known from web accessibility, with a plain power of 2.2 for the colour curve.
// White on black gives 1.05 / 0.05 = 21. The lighter colour must come first, or the result falls
// below 1.
float Contrast(Color light, Color dark)
{
    const auto luminance = [](Color c) {
        return 0.2126f * std::pow(c.r, 2.2f) + 0.7152f * std::pow(c.g, 2.2f) + 0.0722f * std::pow(c.b, 2.2f);
    };
    return (luminance(light) + 0.05f) / (luminance(dark) + 0.05f);
}

/// Centred on a square of a colour that no sprite has.
Bitmap OnCard(const Sprite& sprite)
{
    constexpr int Side = 180;
    // The longer side becomes 160 of the 180 pixels, which leaves a margin of 10. The card's
    // corner therefore always shows the bare background, which a later check relies on.
    const Vec2 size = sprite.Size() * (Side - 20) / std::max(sprite.Size().x, sprite.Size().y);
    const Bitmap pixels = sprite.Source()->Rasterise(RoundToInt(size.x), RoundToInt(size.y));
    Bitmap card{Side, Side, std::vector<std::uint32_t>(Side * Side, 0xFF7A6AA0)};
    for (int y = 0; y < pixels.Height; ++y)
        for (int x = 0; x < pixels.Width; ++x) {
            std::uint32_t& under = card.At(x + (Side - pixels.Width) / 2, y + (Side - pixels.Height) / 2);
            const Color over = ToColor(pixels.At(x, y));
            // The sprite's alpha is the weight of the blend, and the colour itself is made opaque
            // first, so the card stays opaque everywhere.
            under = Lerp(ToColor(under), over.WithAlpha(1), over.a).ToArgb();
        }
    return card;
}

void ExpectAllUnlike(const std::vector<Bitmap>& pictures, float leastDifference)
{
    // Each pair is compared once, and no picture with itself.
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Difference(pictures[i], pictures[j]), leastDifference) << j << " and " << i;
}

/// Checks that the landscapes have no holes and differ even as thumbnails, which it returns.
std::vector<Bitmap> CheckLandscapes(const std::vector<Sprite>& landscapes, const std::string& sheet, int columns)
{
    std::vector<Bitmap> pictures;
    std::vector<Bitmap> thumbnails;
    for (const Sprite& landscape : landscapes) {
        // The reference holds for this round of the loop only; the next emplace_back may move the
        // bitmaps.
        const Bitmap& picture = pictures.emplace_back(landscape.Source()->Rasterise(270, 480));
        // Alpha is the top byte of a pixel, so the smallest pixel value also has the lowest alpha.
        // The limit of 250 rather than 255 leaves room for rounding at blended edges.
        EXPECT_GE(std::ranges::min(picture.Pixels) >> 24, 250u) << "a hole in " << thumbnails.size();
        thumbnails.push_back(picture.Resized(9, 16));
    }
    ExpectAllUnlike(thumbnails, 0.05f);
    EXPECT_TRUE(SavePng(ContactSheet(pictures, 480, columns), ViewsFolder() / sheet));
    return thumbnails;
}

TEST_F(PicturesTest, EverySpriteLoadsAndShowsSomethingOfItsOwn)
{
    std::vector<Sprite> sprites;
    // The entries are functions that return a sprite; the fold calls them in the order given,
    // which is also their order on the sheet.
    const auto add = [&](auto... entries) { (sprites.push_back(entries()), ...); };
    using namespace Icon;
    add(ArrowLeft, ArrowRight, Back, Close, Gear, Home, Info, Lock, Music, Play, Plus, Question, Shuffle, Sound, Tick);
    using namespace Art;
    add(TileFound, TileEmpty, TileEmptyLight, TileHighlight, WheelDisc, Hand, Arrow, SpeechTail, BeeBody, BeeWing,
        Butterfly, Rocket, Dart, Target, Coin, Diamond, Star, StarEmpty, Cloud, Confetti, Glow, Ray, Sparkle, Spinner,
        ProgramIcon);
    add(Emoji::Bell, Emoji::BonusWord, Emoji::Book, Emoji::Brilliance, Emoji::Butterfly, Emoji::Calendar, Emoji::Gift,
        Emoji::Letter, Emoji::Map, Emoji::Picture, Emoji::PiggyBank, Emoji::Trophy);
    std::ranges::copy(InlineSprites(), std::back_inserter(sprites));
    for (const GiftColor color : {GiftColor::Honey, GiftColor::Sky, GiftColor::Berry, GiftColor::Leaf})
        sprites.insert(sprites.end(), {GiftBox(color), GiftBase(color), GiftLid(color)});
    for (int size = 0; size < CoinPileCount; ++size)
        sprites.push_back(CoinPile(size));

    std::vector<Bitmap> cards;
    for (const Sprite& sprite : sprites) {
        const Bitmap& card = cards.emplace_back(OnCard(sprite));
        // The corner pixel is the background colour. Of 180 * 180 = 32400 pixels fewer than 31428
        // may have it, so a sprite must change more than 3 percent of its card.
        EXPECT_LT(std::ranges::count(card.Pixels, card.At(0, 0)), std::ssize(card.Pixels) * 97 / 100)
            << "nothing in " << cards.size() - 1;
    }
    // The limit is far lower than for landscapes because all cards share the same background,
    // which adds nothing to the difference.
    ExpectAllUnlike(cards, 0.005f);
    EXPECT_TRUE(SavePng(ContactSheet(cards, 180, 11), ViewsFolder() / "sprites.png"));
}

TEST_F(PicturesTest, TheFingertipPivotIsAtTheEndOfTheFinger)
{
    const Bitmap hand = Art::Hand().Source()->Rasterise(100, 100);
    const int x = RoundToInt(Art::HandFingertip.x * 100);
    // The pivot is measured upwards from the bottom, while bitmap rows run down from the top,
    // hence the 1 - y.
    const int y = RoundToInt((1 - Art::HandFingertip.y) * 100);
    // Two pixels below the tip must be finger and three above it must be empty, which pins the
    // pivot to the edge itself.
    EXPECT_GT(ToColor(hand.At(x, y + 2)).a, 0.9f);
    EXPECT_LT(ToColor(hand.At(x, y - 3)).a, 0.1f);
}

TEST_F(PicturesTest, BackgroundsDifferAndLetWhiteTextAndPaperTilesStandOut)
{
    std::vector<Sprite> backgrounds{HomeLandscape(), DailyLandscape()};
    for (int chapter = 1; chapter <= ChapterCycle; ++chapter)
        backgrounds.push_back(ChapterLandscape(chapter));

    const auto thumbnails = CheckLandscapes(backgrounds, "backgrounds.png", 6);
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        // One pixel for each of the sixteen rows of the thumbnail: row 0 lies behind the title,
        // rows 1 to 6 behind the board.
        const Bitmap bands = thumbnails[i].Resized(1, 16);
        EXPECT_GT(Contrast(White, ToColor(bands.At(0, 0))), 3.5f) << "the title over " << i;
        for (int band = 1; band < 7; ++band)
            EXPECT_GT(Contrast(Paper, ToColor(bands.At(0, band))), 1.7f) << "the board over " << i;
    }
}

TEST_F(PicturesTest, GalleryPicturesAreAllUnlike)
{
    std::vector<Sprite> gallery;
    for (int index = 0; index < GalleryPictureCount; ++index)
        gallery.push_back(GalleryPicture(index));
    CheckLandscapes(gallery, "gallery-pictures.png", 12);
}

TEST_F(PicturesTest, AnyNumberIsSafeToAskFor)
{
    // Chapters repeat, so 19 shows the same landscape as 3, and numbers below 1 fall back to
    // chapter 1.
    EXPECT_EQ(ChapterLandscape(ChapterCycle + 3), ChapterLandscape(3));
    EXPECT_EQ(ChapterLandscape(-5), ChapterLandscape(1));
    // The gallery neither repeats nor clamps: an index out of range gives an empty sprite. Coin
    // piles do clamp, to the largest one.
    EXPECT_FALSE(GalleryPicture(-1));
    EXPECT_FALSE(GalleryPicture(GalleryPictureCount));
    EXPECT_EQ(Art::CoinPile(99), Art::CoinPile(Art::CoinPileCount - 1));
}

} // namespace
} // namespace quorvel::theme

namespace quorvel::theme {
namespace {

TEST_F(PicturesTest, EveryHeapOfCoinsIsMadeOfTheOneCoinIcon)
{
    // The one coin of the smallest heap stands at its middle, six tenths of its height wide.
    const Bitmap heap = Art::CoinPile(0).Source()->Rasterise(360, 300);
    const int side = 186;
    const Bitmap coin = Emoji::Coin().Source()->Rasterise(side, side);
    Bitmap middle = Bitmap::Transparent(side, side);
    // Cuts a square of 186 pixels around the heap's centre at (180, 150), starting at (87, 57), so
    // that it lines up with the coin drawn at the same size.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            middle.At(x, y) = heap.At(180 - side / 2 + x, 150 - side / 2 + y);
    EXPECT_LT(Difference(middle, coin), 0.01f);
    for (int size = 1; size < Art::CoinPileCount; ++size) {
        const Bitmap larger = Art::CoinPile(size).Source()->Rasterise(360, 300);
        // Counts the pixels that are not fully transparent, as a measure of the area a heap
        // covers.
        EXPECT_GT(std::ranges::count_if(larger.Pixels, [](std::uint32_t pixel) { return pixel >> 24 != 0; }),
                  std::ranges::count_if(heap.Pixels, [](std::uint32_t pixel) { return pixel >> 24 != 0; }))
            << "heap " << size << " covers more than one coin";
    }
}

} // namespace
} // namespace quorvel::theme
