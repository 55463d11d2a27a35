/*
 * Reads PNG and SVG pictures into bitmaps through SDL_image, and writes bitmaps as PNG into a
 * string. The two size functions read just the text or bytes and decode no pixels. RasteriseSvg
 * uses the same tag parsing as SvgSize, then edits the root tag so that the reader draws at the
 * wanted size. Failures come back as an Error with a message.
 */
#include "engine/sdl/Decode.h"

#include "engine/sdl/Surface.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace quorvel {
namespace {

/// The checksum of PNG chunks (CRC-32, as the format defines it).
std::uint32_t PngChecksum(std::string_view bytes)
{
    // Made once, on the first call. Each entry holds the outcome of eight single-bit steps, so the
    // loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

std::uint32_t BigEndian(std::string_view bytes)
{
    std::uint32_t value = 0;
    // The bytes 0, 0, 1, 0 give 256. Without the cast, a byte above 127 could be negative and
    // overwrite the higher bits.
    for (const char byte : bytes.substr(0, 4))
        value = value << 8 | static_cast<unsigned char>(byte);
    return value;
}

/// The opening tag of the root element, less its closing bracket.
std::string_view RootTag(std::string_view svg)
{
    const auto start = svg.find("<svg");
    // When no tag was found, `start` is npos and this search fails as well, so one test covers
    // both.
    const auto end = svg.find('>', start);
    if (end == std::string_view::npos)
        return {};
    // The slash of a self-closing tag is left out too, so attributes can be inserted at the end of
    // the result.
    return svg.substr(start, end - start - (svg[end - 1] == '/'));
}

std::string_view Attribute(std::string_view tag, std::string_view name)
{
    for (auto at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const std::string_view rest = tag.substr(at + name.size());
        // The space before keeps "width" from matching inside "stroke-width". In width="24" the
        // rest begins with the equals sign and the quote; the same quote is searched from index 2
        // and found at 4, which leaves the two characters 24.
        if (std::isspace(static_cast<unsigned char>(tag[at - 1])) && rest.size() > 2 && rest[0] == '=')
            return rest.substr(2, rest.find(rest[1], 2) - 2);
    }
    return {};
}

/// Takes the next number off a list; 0 when there is none.
float TakeNumber(std::string_view& list)
{
    // A list of separators alone is emptied instead of running past its end.
    list.remove_prefix(std::min(list.find_first_not_of(", \t\r\n"), list.size()));
    float number = 0;
    // Without a number, from_chars stays where it began, so nothing more is taken off and the
    // result is 0.
    list.remove_prefix(std::from_chars(list.data(), list.data() + list.size(), number).ptr - list.data());
    return number;
}

float Length(std::string_view text)
{
    // A percentage says nothing about the picture's own size, so it counts as missing. A unit is
    // ignored: "24px" gives 24.
    return text.ends_with('%') ? 0 : TakeNumber(text);
}

Result<Bitmap> Decoded(const Surface& surface)
{
    if (!surface)
        return Error{IMG_GetError()};
    return ToBitmap(*surface);
}

} // namespace

Result<Vec2> SvgSize(std::string_view svg)
{
    const std::string_view tag = RootTag(svg);
    Vec2 size{Length(Attribute(tag, "width")), Length(Attribute(tag, "height"))};
    if (size.x <= 0 || size.y <= 0) {
        std::string_view box = Attribute(tag, "viewBox");
        // The first two numbers are the box's corner. From "0 0 24 12" the size is 24 by 12;
        // braces evaluate from left to right, so the width is taken first.
        TakeNumber(box);
        TakeNumber(box);
        size = {TakeNumber(box), TakeNumber(box)};
    }
    if (size.x <= 0 || size.y <= 0)
        return Error{"no <svg> element with a size"};
    return size;
}

Result<Bitmap> RasteriseSvg(std::string_view svg, int width, int height)
{
    const Result<Vec2> size = SvgSize(svg);
    if (!size)
        return Error{size.Message()};

    // The reader's own scaling keeps the shape. Of two attributes of one name it takes the later, so these stretch it.
    const std::string_view tag = RootTag(svg);
    std::string stretch = fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", width, height);
    // Without a view box, a new width and height would change the visible area and not scale the
    // drawing, so the original size becomes the box.
    if (Attribute(tag, "viewBox").empty())
        stretch += fmt::format(R"( viewBox="0 0 {} {}")", size->x, size->y);
    // The tag is a view into `svg`, so the pointers give the offset of its end, behind the
    // attributes already there.
    const std::string text = std::string(svg).insert(tag.data() + tag.size() - svg.data(), stretch);

    // The stream reads from `text` without a copy, so the text must last until the load is done.
    // The 1 has SDL_image close the stream.
    return Decoded(Surface(IMG_LoadTyped_RW(SDL_RWFromConstMem(text.data(), int(text.size())), 1, "SVG")));
}

Result<Bitmap> LoadPng(const std::filesystem::path& file)
{
    return Decoded(Surface(IMG_Load(file.c_str())));
}

Result<Bitmap> DecodePng(std::string_view bytes)
{
    // SDL takes the length as an int, so a larger size could not be passed on whole.
    if (bytes.empty() || bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return Error{"No picture"};
    return Decoded(Surface(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, "PNG")));
}

Result<Vec2> PngSize(std::string_view bytes)
{
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(signature))
        return Error{"Not a PNG file"};
    std::optional<Vec2> size;
    for (std::size_t at = signature.size();;) {
        // Each chunk: its length, its type, its data, and the checksum of type and data.
        if (bytes.size() - at < 12)
            return Error{"The PNG file is cut short"};
        const std::uint32_t length = BigEndian(bytes.substr(at));
        // Compared with what is left, since adding 12 to a length near the 32-bit limit would wrap
        // round. It also keeps `at` from passing the end.
        if (length > bytes.size() - at - 12)
            return Error{"The PNG file is cut short"};
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
        if (PngChecksum(typeAndData) != BigEndian(bytes.substr(at + 8 + length)))
            return Error{"The PNG file is damaged"};
        const std::string_view type = typeAndData.substr(0, 4);
        if (!size) {
            // Width and height are the first eight data bytes, behind the four of the type. A
            // shorter chunk counts as zero and is refused.
            const std::uint32_t width = length >= 8 ? BigEndian(typeAndData.substr(4)) : 0;
            const std::uint32_t height = length >= 8 ? BigEndian(typeAndData.substr(8)) : 0;
            constexpr std::uint32_t largest = 1 << 16;
            // The size is still unset at the first chunk only, so this makes the header come
            // first. The limit of 65536 also fits a float exactly.
            if (type != "IHDR" || width == 0 || height == 0 || width > largest || height > largest)
                return Error{"The PNG file has no sound header"};
            size = Vec2{float(width), float(height)};
        }
        // The size is given out only here, after every chunk up to the end mark has passed its
        // checksum. It is set by now, because the first chunk had to be the header.
        if (type == "IEND")
            return *size;
        at += 12 + length;
    }
}

Result<std::string> EncodePng(const Bitmap& bitmap)
{
    const Surface surface = ViewAsSurface(bitmap);
    if (!surface)
        return Error{fmt::format("Cannot encode a picture: {}", SDL_GetError())};
    // A stream that grows a text as the encoder writes.
    std::string bytes;
    SDL_RWops* out = SDL_AllocRW();
    if (!out)
        return Error{fmt::format("Cannot encode a picture: {}", SDL_GetError())};
    out->type = SDL_RWOPS_UNKNOWN;
    out->hidden.unknown.data1 = &bytes;
    out->size = [](SDL_RWops* self) -> Sint64 {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // The stream stands at the end of the text at all times, so it can report that position but
    // not go elsewhere. The offset is ignored, and seeking from the start fails.
    out->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        auto* text = static_cast<std::string*>(self->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? Sint64(text->size()) : -1;
    };
    out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    out->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not of bytes.
        return count;
    };
    // Frees just the stream; the text belongs to EncodePng and is returned after this.
    out->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    // The 1 hands the stream over to SDL_image, which closes it through the function above.
    if (IMG_SavePNG_RW(surface.get(), out, 1) != 0)
        return Error{fmt::format("Cannot encode a picture: {}", IMG_GetError())};
    return bytes;
}

} // namespace quorvel
