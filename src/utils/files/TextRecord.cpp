/*
 * Packs one text into a fixed 22-byte head, a length of one or more bytes, the text and a closing
 * byte, and reads it back. The decoder goes through the parts in the same order, and a failed
 * check gives an Error in place of a text.
 */
#include "utils/files/TextRecord.h"

#include <cstdint>
#include <optional>

namespace quorvel::CustomUtils {
namespace {

using namespace std::string_view_literals;

constexpr char HeaderRecord = 0;
constexpr char StringRecord = 6;
constexpr char EndRecord = 11;

// Little-endian integers of four bytes.
constexpr auto RootId = "\1\0\0\0"sv;
constexpr auto HeaderId = "\xFF\xFF\xFF\xFF"sv;
// The sv suffix counts the zero bytes, where a plain C string would end at the first.
constexpr auto Version = "\1\0\0\0\0\0\0\0"sv;

constexpr std::size_t RootIdAt = 1;
constexpr std::size_t VersionAt = 9;
constexpr std::size_t StringRecordAt = 17;
constexpr std::size_t ObjectIdAt = 18;
constexpr std::size_t LengthAt = 22;

constexpr int LengthBits = 7;
constexpr unsigned MoreLength = 1 << LengthBits;
constexpr int MostLengthBytes = 5;

// Takes seven bits a byte, lowest first, and removes what it read from the caller's view: AC 02
// gives 44 + (2 << 7) = 300. Gives nothing when the bytes run out or the fifth still announces
// another.
std::optional<std::uint64_t> TakeLength(std::string_view& bytes)
{
    std::uint64_t length = 0;
    for (int group = 0; group < MostLengthBytes && !bytes.empty(); ++group) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        length |= std::uint64_t{byte % MoreLength} << group * LengthBits;
        if (byte < MoreLength)
            return length;
    }
    return std::nullopt;
}

} // namespace

std::string EncodeTextRecord(std::string_view text)
{
    std::string bytes{HeaderRecord};
    bytes.append(RootId).append(HeaderId).append(Version).append(1, StringRecord).append(RootId);
    std::size_t length = text.size();
    // The cast keeps the low eight bits, and the shift hands the rest to the next byte: 300
    // becomes AC, then 02.
    for (; length >= MoreLength; length >>= LengthBits)
        bytes += static_cast<char>(length | MoreLength);
    return bytes.append(1, static_cast<char>(length)).append(text).append(1, EndRecord);
}

Result<std::string> DecodeTextRecord(std::string_view bytes)
{
    // From here on, the fixed offsets can be read without a check of their own.
    if (bytes.size() < LengthAt)
        return Error{"The stream is cut short."};
    if (bytes.front() != HeaderRecord || bytes.substr(VersionAt, Version.size()) != Version)
        return Error{"The stream has no header of a known version."};
    if (bytes[StringRecordAt] != StringRecord ||
        bytes.substr(ObjectIdAt, RootId.size()) != bytes.substr(RootIdAt, RootId.size()))
        return Error{"The root object is not a text."};

    bytes.remove_prefix(LengthAt);
    const auto length = TakeLength(bytes);
    // The length has at most 35 bits, so adding 1 cannot overflow. Matching sizes also prove that
    // back() has a byte to read.
    if (!length || *length + 1 != bytes.size() || bytes.back() != EndRecord)
        return Error{"The stream does not end where its text does."};
    return std::string(bytes.substr(0, *length));
}

} // namespace quorvel::CustomUtils
