#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::server::files {

/// What `GET /files/...` answers.
struct FileAnswer {
    /// 200, 304 or 404: a path that is not allowed is not found either, and says so.
    int status = 404;
    /// The file's entity tag, quoted, for 200 and 304.
    std::string etag;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
};

/// The event pictures that the server hands out: one folder per event type under a root, each file a picture. Only
/// plain names of files in folders under the root are served; the root itself holds nothing to serve.
class PictureFiles {
public:
    /// With no root, every request is a 404.
    explicit PictureFiles(std::optional<std::filesystem::path> root = std::nullopt);

    /// `path` is what follows "/files/" in the request's target, query included. With `ifNoneMatch` equal to the
    /// file's tag, a 304 without a body.
    FileAnswer Get(std::string_view path, std::string_view ifNoneMatch = {}) const;

    /// A text that changes whenever a file of the folder is added, removed or changed; nothing when there is no such
    /// folder.
    std::optional<std::string> FolderVersion(std::string_view folder) const;

    /// The picture folders' address on a server reached at `publicUrl`: publicUrl + "/files/" + folder + "/".
    static std::string FolderAddress(std::string_view publicUrl, std::string_view folder);

    /// A name that may stand for one part of a path: letters, digits, "_", "-" and ".", but not "." or "..".
    static bool IsPlainName(std::string_view name);

private:
    std::optional<std::filesystem::path> root;
};

/// An event type text of title data ({"Configs": [...]}) whose entries name a picture folder by its plain name in
/// "AssetFolder" gets, for each such entry, the folder's address on this server and its version in "AssetVersion".
/// Entries that name a full address, or a folder that does not exist, and texts of any other form, stay as they are.
/// A catalogue's top-level "...FolderAssetLink" that names a folder by its plain name gets its address likewise.
std::string AddressPictureFolders(std::string_view text, const PictureFiles& pictures, std::string_view publicUrl);

} // namespace quorvel::server::files
