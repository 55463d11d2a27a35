#pragma once

#include "engine/core/Result.h"
#include "server/db/Sql.h"
#include "server/files/PictureFiles.h"
#include "wire/NameFilter.h"

#include <filesystem>
#include <optional>

namespace quorvel::server::world {

/// The title data and remote values written with the game: each file of `folder`/title-data is one key, named by the
/// file's stem, holding the file's text; `folder`/remote-values.json is an object of keys and their values. A value
/// that the operator set stays as the operator set it. A missing folder or file loads nothing. Event types that name
/// a folder of `pictures` get its address at `publicUrl` and its version (files::AddressPictureFolders).
Status LoadAuthored(db::Database& database, const std::filesystem::path& folder,
                    const files::PictureFiles& pictures = files::PictureFiles(), std::string_view publicUrl = {});

/// The list of offensive words, from `folder`/NameOffensive.txt, or else from the installed resources. A server that
/// cannot filter the names it shows does not start.
Result<wire::NameOffensive> LoadNameFilter(const std::optional<std::filesystem::path>& folder);

} // namespace quorvel::server::world
