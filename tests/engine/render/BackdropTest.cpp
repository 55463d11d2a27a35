#include "engine/render/Backdrop.h"

#include "engine/core/Random.h"
#include "engine/render/Compositor.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Neither side ends on a cell's edge.
constexpr int Width = 200;
constexpr int Height = 150;
constexpr PixelRect Whole{0, 0, Width, Height};

DrawItem Fill(PixelRect bounds, std::uint32_t tint)
{
    return {DrawItem::Fill{}, tint, bounds.Intersection(Whole),
            tint >> 24 == 255 ? bounds.Intersection(Whole) : PixelRect{}};
}

/// Draws frames as the renderer does, only where they changed and through a backdrop.
class BackdropTest : public testing::Test {
protected:
    /// Tells whether the frame came out as one drawn whole.
    bool Draw(const DrawList& list)
    {
        const std::span<const Damage> damaged = grid.Compare(list, backdrop.Depth());
        for (const Damage& damage : damaged)
            backdrop.Composite(list, damage, grid, frame.View());
        backdrop.EndFrame(grid.Unchanged(), damaged);

        Bitmap whole = Bitmap::Transparent(Width, Height);
        Composite(list, {Whole, 0}, whole.View());
        return frame == whole;
    }

    DamageGrid grid{Width, Height};
    /// As in a large frame, a third of this one is worth holding.
    Backdrop backdrop{Width * Height / 3};
    Bitmap frame = Bitmap::Transparent(Width, Height);
};

TEST_F(BackdropTest, UnderAFadingVeilTheFrameComesOutAsDrawnWholeWhateverChangesBelowIt)
{
    RandomGenerator random(7);
    const auto somewhere = [&](int most) {
        const int left = random.Range(-20, Width);
        const int top = random.Range(-20, Height);
        return PixelRect{left, top, left + random.Range(8, most), top + random.Range(8, most)};
    };
    // A landscape, what lies on it (a shade, an opaque panel, a mark) and over them all a veil that fades, under a
    // dialog that moves. The panel and the dialog together may hide whole rows of cells from the landscape.
    std::vector<DrawItem> bottom{Fill(Whole, 0xFF203040), Fill({10, 10, 150, 120}, 0x80400000),
                                 Fill({40, 50, 90, 100}, 0xFF00A000), Fill(somewhere(10), 0xFFFFFFFF)};
    PixelRect dialog = somewhere(Width);
    int framesHeld = 0;

    for (int frame = 0; frame < 400; ++frame) {
        switch (random.Range(0, 10)) {
        case 0: bottom[3] = Fill(somewhere(10), 0xFFFFFFFF); break;
        case 1: bottom[2] = Fill(somewhere(Width), 0xFF00A000); break;
        case 2: bottom[1].tint = random.Range(0, 2) ? 0x80400000 : 0x40200000; break;
        case 3:
            if (bottom.size() < 8)
                bottom.insert(bottom.begin() + random.Range(1, int(bottom.size())), Fill(somewhere(30), 0x60006060));
            else
                bottom.erase(bottom.begin() + 4);
            break;
        case 4:
        case 5: dialog = somewhere(Width); break;
        default: break;
        }
        // The veil fades in, stays a while and fades out again.
        const auto alpha = std::uint32_t(std::min(frame % 100, 60) * 3);
        DrawList list;
        list.Items = bottom;
        list.Items.push_back(Fill(Whole, alpha << 24 | alpha / 4));
        list.Items.push_back(Fill(dialog, 0xFFF0E0C0));

        ASSERT_TRUE(Draw(list)) << "frame " << frame;
        framesHeld += backdrop.Depth() > 0;
    }
    // It was at work most of the time: the veil fades in three fifths of the frames.
    EXPECT_GT(framesHeld, 150);
}

TEST_F(BackdropTest, ItIsKeptOnlyWhileMuchChangesOverItemsThatStay)
{
    const DrawItem landscape = Fill(Whole, 0xFF203040);
    const DrawItem shade = Fill({10, 10, 150, 120}, 0x80400000);
    const auto frameOf = [&](std::vector<DrawItem> items) {
        DrawList list;
        list.Items = std::move(items);
        return list;
    };

    // A small mark that moves over them changes too little of the frame.
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(Draw(frameOf({landscape, shade, Fill({frame * 4, 5, frame * 4 + 10, 15}, 0xFFFFFFFF)})));
    EXPECT_EQ(backdrop.Depth(), 0U);

    // A veil that fades over them is drawn over the two held in the backdrop.
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_TRUE(Draw(frameOf({landscape, shade, Fill(Whole, std::uint32_t(frame * 20) << 24)})));
    EXPECT_EQ(backdrop.Depth(), 2U);
    EXPECT_EQ(backdrop.Bytes(), std::size_t(Width) * Height * 4);

    // Once the veil rests (in the first of these frames), nothing draws from it, and half a second later its memory is
    // let go.
    for (int frame = 0; frame < 31; ++frame)
        ASSERT_TRUE(Draw(frameOf({landscape, shade, Fill(Whole, 0xC0000000)})));
    EXPECT_EQ(backdrop.Bytes(), 0U);
    EXPECT_EQ(backdrop.Depth(), 0U);
}

} // namespace
} // namespace quorvel
