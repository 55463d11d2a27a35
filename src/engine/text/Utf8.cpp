/*
 * Converts between UTF-8 and UTF-32 and checks UTF-8. DecodeUtf8 and IsWellFormedUtf8 both take
 * characters off the front with DecodeFirst, so they agree on what is malformed. A failure uses up
 * exactly one byte, which keeps the loops moving and lets them pick up again at the very next
 * byte.
 */
#include "engine/text/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorvel {
namespace {

constexpr char32_t Replacement = 0xFFFD;
/// The smallest character that takes one, two, three and four bytes.
constexpr char32_t FirstOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

struct Decoded {
    // The defaults are the failure result. A genuine U+FFFD in the text has length 3, which is how
    // the check tells the two apart.
    char32_t character = Replacement;
    std::size_t length = 1;
};

// `text` must not be empty.
Decoded DecodeFirst(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    // The leading one bits give the length: 0xE2 is 1110 0010, so 3. None means ASCII, and a
    // single one is a continuation byte out of place.
    const std::size_t length = std::countl_one(lead);
    if (length == 0)
        return {lead, 1};
    if (length == 1 || length > 4 || length > text.size())
        return {};

    // The mask drops the length bits. For E2 82 AC it leaves 2, and the loop then makes 0x82 and
    // 0x20AC.
    char32_t character = lead & (0x7F >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return {};
        character = character << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    // Refuses overlong forms as well: C0 80 would give 0 in two bytes, below the 0x80 that two
    // bytes start from.
    if (character < FirstOfLength[length] || character > 0x10FFFF || isSurrogate)
        return {};
    return {character, length};
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string decoded;
    while (!text.empty()) {
        const auto [character, length] = DecodeFirst(text);
        decoded += character;
        text.remove_prefix(length);
    }
    return decoded;
}

bool IsWellFormedUtf8(std::string_view text)
{
    while (!text.empty()) {
        // Eight bytes at a time while none of them has its high bit set, as in nearly all text.
        std::uint64_t eight = 0;
        if (text.size() >= sizeof eight) {
            // Copied because the text need not be aligned for a 64-bit read. The mask is the same
            // for every byte, so byte order does not matter.
            std::memcpy(&eight, text.data(), sizeof eight);
            if ((eight & 0x8080808080808080U) == 0) {
                text.remove_prefix(sizeof eight);
                continue;
            }
        }
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const Decoded decoded = DecodeFirst(text);
        if (decoded.character == Replacement && decoded.length == 1)
            return false;
        text.remove_prefix(decoded.length);
    }
    return true;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string encoded;
    for (const char32_t character : text) {
        int length = 4;
        // Stops at 1 at the latest, since the entry for one byte is 0.
        while (character < FirstOfLength[length])
            --length;
        // The cast to char keeps the low byte: 0xF00 >> 3 is 0x1E0, which leaves 0xE0. U+20AC then
        // begins with E2.
        const int lead = length == 1 ? 0 : 0xF00 >> length;
        encoded += static_cast<char>(lead | character >> 6 * (length - 1));
        for (int rest = length - 2; rest >= 0; --rest)
            encoded += static_cast<char>(0x80 | (character >> 6 * rest & 0x3F));
    }
    return encoded;
}

} // namespace quorvel
