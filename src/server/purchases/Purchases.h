#pragma once

#include "engine/core/Result.h"
#include "wire/Catalogue.h"

#include <filesystem>
#include <vector>

namespace quorvel::server {

class Api;

namespace purchases {

/// The catalogue installed with the authored data, `folder`/title-data/shop-data.json: the only source of what a
/// product costs. None there is an empty catalogue, from which nothing can be bought.
Result<std::vector<wire::CatalogueEntry>> LoadCatalogue(const std::filesystem::path& folder);

} // namespace purchases

/// The sandbox store: recording a confirmed purchase, with its receipt, and listing what a player owns for a restore.
void ServePurchases(Api& api);

} // namespace quorvel::server
