#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

// The bytes of a ".save" file: an [MS-NRBF] stream whose only object is one text.

namespace quorvel::CustomUtils {

std::string EncodeTextRecord(std::string_view text);

/// Takes any bytes; all but exactly that form are an error.
Result<std::string> DecodeTextRecord(std::string_view bytes);

} // namespace quorvel::CustomUtils
