#pragma once

#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/data/Record.h"
#include "utils/files/LiveopsUtils.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The two places where an event keeps its record: the record file of the data folder and the cloud save. A record
// that does not read never replaces the one in hand.

namespace quorvel {

/// Hears why a saved or downloaded record was not taken.
using RecordFault = std::function<void(const std::string& why)>;

/// The record saved under `name`; none without a file, with an empty one, or with one that does not read.
template <class T>
std::optional<T> LoadEventRecord(std::string_view name, const RecordFault& onFault = {})
{
    const std::optional<std::string> text = LiveopsUtils::LoadDataFromFile(name);
    if (!text || text->empty())
        return std::nullopt;
    Result<T> read = FromJson<T>(*text);
    if (!read) {
        if (onFault)
            onFault(read.Message());
        return std::nullopt;
    }
    return *std::move(read);
}

/// The cloud-save part of a feature's record, which the feature owns for as long as the part is registered: its JSON
/// while there is one; a downloaded record that reads takes its place, then `onApplied` runs.
template <class T>
CloudSavePart EventRecordCloudPart(std::optional<T>& record, Action onApplied, RecordFault onFault = {})
{
    return {.Build = [&record]() -> std::optional<Json> {
                if (!record)
                    return std::nullopt;
                Result<Json> json = Json::Parse(ToJson(*record));
                return json ? std::optional(*std::move(json)) : std::nullopt;
            },
            .Apply =
                [&record, onApplied = std::move(onApplied), onFault = std::move(onFault)](const Json& json) {
                    Result<T> read = FromJsonValue<T>(json);
                    if (!read) {
                        if (onFault)
                            onFault(read.Message());
                        return;
                    }
                    record = *std::move(read);
                    Run(onApplied);
                }};
}

} // namespace quorvel
