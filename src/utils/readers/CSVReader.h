#pragma once

#include "engine/data/OrderedMap.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorvel::CSVReader {

using Cell = std::variant<int, float, std::string>;
using Row = OrderedMap<std::string, Cell>;

/// The rows of a table, keyed by the names in its first line. Every comma ends a field, between quotes too; a line
/// whose first field is empty is skipped.
std::vector<Row> Read(std::string_view dataText);

} // namespace quorvel::CSVReader
