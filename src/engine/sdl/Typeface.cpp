/*
 * Turns text into glyphs with HarfBuzz, and glyphs into pixels with FreeType, each reading the
 * same font file. Shape yields the glyph ids that InkBounds, Draw and Picture take. Shape and
 * InkBounds answer in ems, that is, font units divided by unitsPerEm, so their results hold at any
 * size. Draw and Picture are const but load into the face's single glyph slot, which the next load
 * overwrites, so two such calls on one Typeface must not overlap.
 */
#include "engine/sdl/Typeface.h"

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftoutln.h>
#include <freetype/ftstroke.h>
#include <hb.h>

#include <span>
#include <stdexcept>

namespace quorvel {
namespace {

// The lambda's type is the deleter, so a handle stores no function pointer, and what Release
// returns is dropped.
template <class T, auto Release>
using Handle = std::unique_ptr<T, decltype([](T* object) { Release(object); })>;

/// Outlines are in 64ths of a pixel, and matrices in 65536ths.
constexpr float Subpixels = 64;
constexpr float MatrixUnit = 65536;

// FreeType calls this with the spans of one scanline. Its y counts up from the bottom while bitmap
// rows run down: with a height of 10, y 0 is row 9. Coverage is added to the alpha and stops at
// 255 (200 + 100 gives 255), so a stroke can lie over its fill; the colour bits stay as they are.
void AddCoverage(int y, int count, const FT_Span* spans, void* bitmap)
{
    Bitmap& target = *static_cast<Bitmap*>(bitmap);
    const auto row = std::span(target.Pixels).subspan(std::size_t(target.Height - 1 - y) * target.Width, target.Width);
    for (const FT_Span& span : std::span(spans, count)) {
        for (std::uint32_t& pixel : row.subspan(span.x, span.len))
            pixel = std::min((pixel >> 24) + span.coverage, 255u) << 24 | (pixel & 0xFFFFFF);
    }
}

void Fill(FT_Library library, FT_Outline& outline, Bitmap& target)
{
    // DIRECT sends spans to AddCoverage instead of a FreeType bitmap. The clip box keeps them
    // inside the target, which AddCoverage relies on, as it checks no bounds.
    FT_Raster_Params params{.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP,
                            .gray_spans = AddCoverage,
                            .user = &target,
                            .clip_box = {0, 0, target.Width, target.Height}};
    FT_Outline_Render(library, &outline, &params);
}

void Stroke(FT_GlyphSlot slot, float radius, Bitmap& target)
{
    FT_Stroker stroker = nullptr;
    FT_Glyph glyph = nullptr;
    if (FT_Stroker_New(slot->library, &stroker) == 0 && FT_Get_Glyph(slot, &glyph) == 0) {
        // The radius is in pixels, so the slot's outline must already be scaled to pixels.
        FT_Stroker_Set(stroker, RoundToInt(radius * Subpixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // On success this frees the old glyph and points at the stroked one; on failure the old
        // one stays. Either way one FT_Done_Glyph is due, and both Done calls accept null.
        if (FT_Glyph_Stroke(&glyph, stroker, true) == 0)
            Fill(slot->library, reinterpret_cast<FT_OutlineGlyph>(glyph)->outline, target);
    }
    FT_Done_Glyph(glyph);
    FT_Stroker_Done(stroker);
}

std::uint32_t FromPremultipliedBgra(const unsigned char* bgra)
{
    const std::uint32_t alpha = bgra[3];
    // Divides the alpha back out: a channel of 64 at alpha 128 becomes 127. Alpha 0 would divide
    // by zero, and a channel above its alpha is held to 255.
    const auto channel = [&](int index) { return alpha == 0 ? 0 : std::min(bgra[index] * 255 / alpha, 255u); };
    return alpha << 24 | channel(2) << 16 | channel(1) << 8 | channel(0);
}

} // namespace

struct Typeface::Handles {
    Handle<hb_font_t, hb_font_destroy> shaper;
    Handle<FT_LibraryRec_, FT_Done_FreeType> library;
    /// Owned by the library.
    FT_Face face = nullptr;
    float unitsPerEm = 1;
};

Typeface::Typeface(const std::filesystem::path& file, std::span<const KerningPair> kerning)
    : handles(std::make_unique<Handles>()), kerning(kerning)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    // Owned before the face is opened, so the throw below still releases the library.
    handles->library.reset(library);
    if (FT_New_Face(library, file.c_str(), 0, &handles->face) != 0)
        throw std::runtime_error(fmt::format("The font {} cannot be read.", file.string()));

    const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
    const Handle<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    // The font keeps its own references to face and blob, so the local handles may go.
    handles->shaper.reset(hb_font_create(face.get()));
    handles->unitsPerEm = float(hb_face_get_upem(face.get()));
}

// Defined here, where Handles is a complete type, as its unique_ptr needs.
Typeface::~Typeface() = default;

bool Typeface::Has(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(handles->shaper.get(), character, &glyph);
}

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view text) const
{
    const Handle<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    // In a word game every letter stands for itself.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(handles->shaper.get(), buffer.get(), &noLigatures, 1);

    std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer.get()));
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), nullptr);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The cluster is an index into the text, because HarfBuzz was given UTF-32 and no offset.
        // Its positions are in font units, the default scale.
        glyphs[i] = {.id = infos[i].codepoint,
                     .character = text[infos[i].cluster],
                     .advance = float(places[i].x_advance) / handles->unitsPerEm,
                     .offset = Vec2{float(places[i].x_offset), float(places[i].y_offset)} / handles->unitsPerEm};
    }
    // Kerning changes the left glyph's advance: with a pair of -0.07, the first 4 of 44 advances
    // 0.07 em less. Pairs that match the same two characters add up.
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        for (const KerningPair& pair : kerning) {
            if (pair.lefts.find(glyphs[i - 1].character) != std::u32string_view::npos &&
                pair.rights.find(glyphs[i].character) != std::u32string_view::npos)
                glyphs[i - 1].advance += pair.ems;
        }
    }
    return glyphs;
}

Rect Typeface::InkBounds(std::uint32_t glyph) const
{
    hb_glyph_extents_t ink{};
    hb_font_get_glyph_extents(handles->shaper.get(), glyph, &ink);
    // HarfBuzz's y points up and its height is negative: a y_bearing of 700 and a height of -710
    // span -10 to 700.
    return {Vec2{float(ink.x_bearing), float(ink.y_bearing + ink.height)} / handles->unitsPerEm,
            Vec2{float(ink.x_bearing + ink.width), float(ink.y_bearing)} / handles->unitsPerEm};
}

void Typeface::Draw(std::uint32_t glyph, const Placement& placement, Bitmap& target) const
{
    if (FT_Load_Glyph(handles->face, glyph, FT_LOAD_NO_SCALE) != 0)
        return;
    const FT_GlyphSlot slot = handles->face->glyph;

    // From font units straight to 64ths of a pixel, as a 16.16 factor. At 32 pixels per em and
    // 1000 units, the factor is 134218, and 500 units become 1024, which is 16 pixels.
    const Vec2 scale = placement.pixelsPerEm * (Subpixels * MatrixUnit / handles->unitsPerEm);
    const FT_Matrix toPixels{std::lround(scale.x), 0, 0, std::lround(scale.y)};
    FT_Outline_Transform(&slot->outline, &toPixels);
    FT_Outline_Translate(&slot->outline, std::lround(placement.origin.x * Subpixels),
                         std::lround(placement.origin.y * Subpixels));
    Fill(slot->library, slot->outline, target);
    if (placement.spread > 0)
        Stroke(slot, placement.spread, target);
}

Bitmap Typeface::Picture(std::uint32_t glyph) const
{
    // Selects the first fixed size embedded in the font. A font without one, or a glyph that is no
    // colour bitmap, gives an empty picture.
    if (FT_Select_Size(handles->face, 0) != 0 || FT_Load_Glyph(handles->face, glyph, FT_LOAD_COLOR) != 0)
        return {};
    const FT_Bitmap& source = handles->face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_BGRA)
        return {};

    Bitmap picture{int(source.width), int(source.rows)};
    picture.Pixels.reserve(std::size_t{source.width} * source.rows);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x)
            picture.Pixels.push_back(
                FromPremultipliedBgra(source.buffer + std::ptrdiff_t{y} * source.pitch + std::ptrdiff_t{x} * 4));
    }
    return picture;
}

} // namespace quorvel
