/*
 * Answers requests for files below a root folder, and rewrites JSON text so that plain folder
 * names in it become addresses under that root. A request path is cut into parts, checked name by
 * name, resolved on disk and answered with the file's bytes and a tag hashed from them. The same
 * hash, taken over the names and bytes of a folder's files, is that folder's version, which the
 * rewriting puts beside the address. The root is the only state and nothing is cached, so versions
 * and tags are worked out from the disk anew on each call.
 */
#include "server/files/PictureFiles.h"

#include "engine/data/Json.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace quorvel::server::files {
namespace {

/// Pictures are small; anything larger is not one of ours.
constexpr std::uintmax_t LargestFile = 16 * 1024 * 1024;

std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file ends up as an empty string, not as nothing: inserting no characters sets the
    // fail bit of `bytes`, while the test below looks at `in`.
    bytes << in.rdbuf();
    if (!in && !in.eof())
        return std::nullopt;
    return bytes.str();
}

std::string Hex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t at = 0; at < size; ++at) {
        // The high half of the byte goes first: 175 gives 175 >> 4 = 10, "a", then 175 & 15 = 15,
        // "f", so "af".
        text += Digits[bytes[at] >> 4];
        text += Digits[bytes[at] & 15];
    }
    return text;
}

/// 16 bytes of BLAKE2b over the parts, each preceded by its length, so that no two lists of parts hash alike.
std::string HashParts(const std::vector<std::string_view>& parts)
{
    crypto_generichash_state state;
    unsigned char digest[16];
    crypto_generichash_init(&state, nullptr, 0, sizeof digest);
    for (const std::string_view part : parts) {
        // Without the lengths, {"ab", "c"} and {"a", "bc"} would both hash as "abc". The eight
        // bytes go in as they lie in memory, so the digest depends on the machine's byte order.
        const std::uint64_t size = part.size();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
    }
    crypto_generichash_final(&state, digest, sizeof digest);
    return Hex(digest, sizeof digest);
}

FileAnswer Plain(int status, std::string text)
{
    return {.status = status, .body = std::move(text)};
}

std::string ContentType(const std::filesystem::path& file)
{
    // The comparison is case-sensitive: "a.PNG" falls through to the general binary type.
    const std::string extension = file.extension().string();
    if (extension == ".png")
        return "image/png";
    if (extension == ".txt")
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

} // namespace

PictureFiles::PictureFiles(std::optional<std::filesystem::path> root) : root(std::move(root)) {}

// A slash, a percent sign or any byte outside ASCII fails, so a name that passes is exactly one
// path component. Both Get and FolderVersion rely on this before they append a name to the root.
bool PictureFiles::IsPlainName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    return std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

FileAnswer PictureFiles::Get(std::string_view path, std::string_view ifNoneMatch) const
{
    path = path.substr(0, path.find_first_of("?#"));
    // Plain names only: no empty part, no "." or "..", no escapes, so that a request names exactly one file below a
    // folder of the root and nothing else.
    std::vector<std::string_view> parts;
    // "spring/a.png" gives "spring" and "a.png". "spring//a.png" and "spring/" each give an empty
    // part, which IsPlainName then refuses.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    if (parts.size() < 2 || !std::ranges::all_of(parts, IsPlainName))
        return Plain(404, "That path is not allowed\n");
    if (!root)
        return Plain(404, "Not found\n");

    std::filesystem::path file = *root;
    for (const std::string_view part : parts)
        file /= std::string(part);
    std::error_code error;
    // The second call resets `error`, so a file that can't be resolved shows only as an empty
    // `real`, which then fails the prefix test. The "/" added to the base there keeps a sibling
    // such as "/pics-old" from passing for something inside "/pics".
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    const std::filesystem::path base = std::filesystem::canonical(*root, error);
    // A link inside the root that leads out of it serves nothing.
    if (error || real.string().rfind(base.string() + "/", 0) != 0 || !std::filesystem::is_regular_file(real, error) ||
        std::filesystem::file_size(real, error) > LargestFile || error)
        return Plain(404, "Not found\n");
    std::optional<std::string> bytes = ReadFile(real);
    if (!bytes)
        return Plain(404, "Not found\n");

    FileAnswer answer{.status = 200, .etag = "\"" + HashParts({*bytes}) + "\"", .contentType = ContentType(real)};
    // The tag comes from the content, so the file is read and hashed even when the answer is a
    // 304. The header is compared whole, quotes included.
    if (!ifNoneMatch.empty() && (ifNoneMatch == answer.etag || ifNoneMatch == "*")) {
        answer.status = 304;
        return answer;
    }
    answer.body = *std::move(bytes);
    return answer;
}

// Entries that aren't regular files or lack a plain name don't count towards the version. An
// existing folder with no files still has one, the hash of no parts; a single unreadable file
// leaves the whole folder without.
std::optional<std::string> PictureFiles::FolderVersion(std::string_view folder) const
{
    if (!root || !IsPlainName(folder))
        return std::nullopt;
    const std::filesystem::path path = *root / std::string(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(path, error))
        return std::nullopt;
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (!entry.is_regular_file() || !IsPlainName(entry.path().filename().string()))
            continue;
        std::optional<std::string> bytes = ReadFile(entry.path());
        if (!bytes)
            return std::nullopt;
        files.emplace_back(entry.path().filename().string(), *std::move(bytes));
    }
    // A folder that can't be opened yields no entries, and without this test it would get the
    // version of an empty one.
    if (error)
        return std::nullopt;
    // Directory order is unspecified, so sorting by name keeps the version the same for the same
    // files.
    std::ranges::sort(files);
    std::vector<std::string_view> parts;
    for (const auto& [name, bytes] : files) {
        // Names are hashed too, so a rename changes the version. The views point into `files`,
        // which must stay untouched until the hash is done.
        parts.push_back(name);
        parts.push_back(bytes);
    }
    return HashParts(parts);
}

std::string PictureFiles::FolderAddress(std::string_view publicUrl, std::string_view folder)
{
    // Exactly one slash stands before "files", however many `publicUrl` ends with.
    while (publicUrl.ends_with('/'))
        publicUrl.remove_suffix(1);
    return std::string(publicUrl) + "/files/" + std::string(folder) + "/";
}

std::string AddressPictureFolders(std::string_view text, const PictureFiles& pictures, std::string_view publicUrl)
{
    Result<Json> json = Json::Parse(text);
    if (!json || !json->AsObject())
        return std::string(text);
    bool changed = false;
    // The edits go into a copy, which is written out only if something changed.
    Json::Object object = *json->AsObject();
    for (auto& [key, value] : object) {
        // A catalogue's folders of pictures, each under a key of its own.
        if (const std::string* folder = value.AsText(); folder && key.ends_with("FolderAssetLink") &&
                                                        PictureFiles::IsPlainName(*folder) &&
                                                        pictures.FolderVersion(*folder)) {
            // The address contains slashes and so is no plain name: running the result through
            // here again leaves it alone.
            value = Json(PictureFiles::FolderAddress(publicUrl, *folder));
            changed = true;
            continue;
        }
        if (key != "Configs" || !value.AsArray())
            continue;
        Json::Array configs = *value.AsArray();
        for (Json& config : configs) {
            const Json::Object* fields = config.AsObject();
            const std::string* folder = fields ? config["AssetFolder"].AsText() : nullptr;
            if (!folder || !PictureFiles::IsPlainName(*folder))
                continue;
            const std::optional<std::string> version = pictures.FolderVersion(*folder);
            if (!version)
                continue;
            // Rebuilding field by field keeps their order; a version already there is replaced in
            // its place, and a missing one is added last.
            Json::Object rewritten;
            bool hasVersion = false;
            for (const auto& [name, field] : *fields) {
                if (name == "AssetFolder") {
                    rewritten.emplace_back(name, Json(PictureFiles::FolderAddress(publicUrl, *folder)));
                } else if (name == "AssetVersion") {
                    rewritten.emplace_back(name, Json(*version));
                    hasVersion = true;
                } else {
                    rewritten.emplace_back(name, field);
                }
            }
            if (!hasVersion)
                rewritten.emplace_back("AssetVersion", Json(*version));
            config = Json(std::move(rewritten));
            changed = true;
        }
        value = Json(std::move(configs));
    }
    // Unchanged input goes back byte for byte, as dumping it again could alter its spacing.
    return changed ? Json(std::move(object)).Dump() : std::string(text);
}

} // namespace quorvel::server::files
