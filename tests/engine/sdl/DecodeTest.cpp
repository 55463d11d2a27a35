/*
 * Checks that SVG and PNG pictures are read at the right size and with the right pixels, and that
 * bad input gives an empty result instead of a picture. PNGs go through a file and through memory,
 * since both ways must agree.
 */
#include "engine/sdl/Decode.h"

#include "engine/graphics/Sprite.h"
#include "engine/sdl/Screenshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(DecodeTest, AnSvgIsStretchedToTheSizeAskedHoweverItStatesItsOwn)
{
    // Three ways to state 20 by 10: only a viewBox, plain lengths in either kind of quotes after a
    // stroke-width that must not be taken for the width, and percentages, which leave the size to
    // the viewBox.
    for (const char* root : {R"(viewBox="0 0 20 10")", R"(stroke-width="3" width='20px' height="10")",
                             R"(width="100%" height="100%" viewBox="0,0,20,10" preserveAspectRatio="xMidYMid")"}) {
        const auto svg = fmt::format(R"(<?xml version="1.0"?><svg {}><path d="M10 5h10v5H10z"/></svg>)", root);
        EXPECT_EQ(*SvgSize(svg), (Vec2{20, 10})) << root;
        // The path fills the lower right quarter. Stretched to 2 by 4, a pixel covers 10 by 5/2
        // units, so the quarter is the right pixel of the last two rows: entries 5 and 7, counted
        // row by row from the top.
        EXPECT_EQ(*RasteriseSvg(svg, 2, 4), (Bitmap{2, 4, {0, 0, 0, 0, 0, 0xFF000000, 0, 0xFF000000}})) << root;
    }
}

TEST(DecodeTest, APngComesBackAsItWasSaved)
{
    const TempFolder folder;
    const Bitmap bitmap{2, 1, {0x80112233, 0xFFABCDEF}};
    ASSERT_TRUE(SavePng(bitmap, folder.Path() / "picture.png"));
    EXPECT_EQ(*LoadPng(folder.Path() / "picture.png"), bitmap);
    // The same in memory, as a download is.
    const Result<std::string> bytes = EncodePng(bitmap);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*DecodePng(*bytes), bitmap);
    EXPECT_EQ(*PngSize(*bytes), (Vec2{2, 1}));
    EXPECT_EQ(Sprite::FromBitmap(bitmap).Size(), (Vec2{2, 1}));
}

TEST(DecodeTest, WhatCannotBeReadOrWrittenIsAnError)
{
    const TempFolder folder;
    for (const char* svg : {"", "<svg", "<svg/>", R"(<svg viewBox="0 0 wide">)"})
        EXPECT_FALSE(RasteriseSvg(svg, 1, 1)) << svg;
    EXPECT_FALSE(LoadPng(folder.Path() / "missing.png"));
    const std::string png = *EncodePng(Bitmap::Transparent(3, 3));
    for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2)})
        EXPECT_FALSE(DecodePng(bytes)) << bytes.size() << " bytes";
    // The size is read without decoding, so a file that is cut anywhere, even just before its end, or damaged
    // anywhere, is still refused.
    std::string damaged = png;
    damaged[png.size() / 2] ^= 0x10;
    // The first 8 bytes are just the PNG signature, with no header after it to hold a size.
    for (const std::string& bytes : {std::string(), std::string("not a picture"), png.substr(0, png.size() / 2),
                                     png.substr(0, png.size() - 1), damaged, png.substr(0, 8)})
        EXPECT_FALSE(PngSize(bytes)) << bytes.size() << " bytes";
    EXPECT_EQ(*PngSize(png), (Vec2{3, 3}));
    EXPECT_FALSE(Sprite::FromBitmap({}));
    // Saving does not create the folder that is missing, so it fails.
    EXPECT_FALSE(SavePng(Bitmap::Transparent(1, 1), folder.Path() / "missing" / "picture.png"));
    EXPECT_THROW(Sprite::Load("art/missing"), std::runtime_error);
}

} // namespace
} // namespace quorvel
