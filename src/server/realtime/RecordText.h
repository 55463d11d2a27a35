#pragma once

#include "engine/data/Json.h"
#include "wire/Realtime.h"

#include <optional>
#include <string>
#include <string_view>

// A record's stored text, changed where a write changes it: a set of a node inside a record rewrites only that node's
// part of the text and passes over the rest, so that what it costs does not grow with the record. The text is what
// the store writes, the compact JSON of a normalized value; the result is the text that reading it through, setting
// the node and writing it whole would give.

namespace quorvel::server::realtime {

/// The text of Normalized(WithValueAt(value of `text`, at, value)), `value` being normalized; "" when that is null.
/// Nothing when the text cannot be changed in place (an array on the way down, or text that is no JSON value), and
/// the record must then be read through.
std::optional<std::string> WithTextAt(std::string_view text, const wire::realtime::Path& at, const Json& value);

/// The text of the member `key` of the map that `text` holds; nothing when there is no such member, or no map.
std::optional<std::string_view> MemberText(std::string_view text, std::string_view key);

} // namespace quorvel::server::realtime
