#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

/// Arithmetic on four premultiplied 0xAARRGGBB pixels at a time, in the vector registers of whatever processor runs it.
namespace quorvel::PixelPack {

inline constexpr int Length = 4;

using Pack = std::uint32_t __attribute__((ext_vector_type(Length)));
/// Every other channel of a pack, each with room for a product: blue and red, or green and alpha.
using Channels = std::uint16_t __attribute__((ext_vector_type(2 * Length)));

inline Pack Load(const std::uint32_t* pixels)
{
    Pack pack;
    std::memcpy(&pack, pixels, sizeof pack);
    return pack;
}

inline void Store(std::uint32_t* pixels, Pack pack)
{
    std::memcpy(pixels, &pack, sizeof pack);
}

inline Channels Even(Pack pack)
{
    return std::bit_cast<Channels>(pack) & 255;
}

inline Channels Odd(Pack pack)
{
    return std::bit_cast<Channels>(pack) >> 8;
}

/// One number for each pixel, given to both of its channels.
inline Channels Both(Pack numbers)
{
    return std::bit_cast<Channels>(numbers | numbers << 16);
}

inline Pack FromHighBytes(Channels even, Channels odd)
{
    return std::bit_cast<Pack>(even >> 8 | (odd & 0xFF00));
}

/// Multiplies by factors in 255ths, rounding exactly.
inline Pack Multiply(Pack pack, Channels evenFactors, Channels oddFactors)
{
    const Channels even = Even(pack) * evenFactors + 128;
    const Channels odd = Odd(pack) * oddFactors + 128;
    return FromHighBytes(even + (even >> 8), odd + (odd >> 8));
}

inline Pack Tinted(Pack pack, Pack tint)
{
    return Multiply(pack, Even(tint), Odd(tint));
}

/// `amount` is in 255ths.
inline Pack Faded(Pack pack, Pack amount)
{
    return Multiply(pack, Both(amount), Both(amount));
}

inline Pack Over(Pack front, Pack back)
{
    return front + Faded(back, ~front >> 24);
}

/// `share`, that of `b`, is in 256ths.
inline Pack Mix(Pack a, Pack b, Pack share)
{
    const Channels ofB = Both(share);
    const Channels ofA = 256 - ofB;
    return FromHighBytes(Even(a) * ofA + Even(b) * ofB + 128, Odd(a) * ofA + Odd(b) * ofB + 128);
}

inline Pack Premultiplied(Pack straight)
{
    return Faded(straight | 0xFF000000, straight >> 24);
}

/// Replaces each pack of a row with `change(offset, pack)`. The last pack may be short: its other lanes are dropped.
template <class Change>
void ChangeRow(std::uint32_t* row, int count, Change change)
{
    int at = 0;
    for (; at + Length <= count; at += Length)
        Store(row + at, change(at, Load(row + at)));
    if (at >= count)
        return;

    const int second = at + 1 < count ? at + 1 : at;
    const int last = count - 1;
    const Pack rest = change(at, Pack{row[at], row[second], row[last], 0});
    row[last] = rest[2];
    row[second] = rest[1];
    row[at] = rest[0];
}

} // namespace quorvel::PixelPack
