/*
 * Turns a resource name into text, then into a record parsed from its JSON, with each failure
 * carried on as a message in the Result. ValueOrLog ends the chain for callers that can go on with
 * an empty value.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "engine/storage/Resources.h"

#include <fmt/format.h>

namespace quorvel {

inline Result<std::string> LoadResourceText(std::string_view name)
{
    if (auto text = Resources::LoadText(name))
        return std::move(*text);
    return Error{fmt::format("The resource {} is missing.", name)};
}

template <class T>
Result<T> LoadRecord(std::string_view name)
{
    const auto text = LoadResourceText(name);
    if (!text)
        return Error{text.Message()};
    auto record = FromJson<T>(*text);
    // The parser's message is wrapped so that the log names the resource too.
    if (!record)
        return Error{fmt::format("The resource {} is damaged: {}", name, record.Message())};
    return record;
}

/// A failure is logged as an error and gives an empty value.
template <class T>
T ValueOrLog(Result<T> result)
{
    if (result)
        return *std::move(result);
    Log::Error(result.Message());
    return {};
}

} // namespace quorvel
