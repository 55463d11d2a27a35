#pragma once

#include "engine/data/Record.h"
#include "engine/storage/Resources.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorvel {

/// The record authored in the JSON resource `name`, named without its extension. Throws std::runtime_error, with one
/// line that names the file, when it is missing or does not read.
template <class T>
T LoadAuthoredRecord(std::string_view name)
{
    const std::optional<std::string> text = Resources::LoadText(name);
    Result<T> read = text ? FromJson<T>(*text) : Error{"the file is missing"};
    if (!read)
        throw std::runtime_error("The resource " + std::string(name) + ".json is missing or broken: " + read.Message());
    return *std::move(read);
}

} // namespace quorvel
