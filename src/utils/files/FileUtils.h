#pragma once

#include "engine/core/Result.h"
#include "engine/data/Record.h"
#include "engine/graphics/Bitmap.h"

#include <optional>
#include <string>
#include <string_view>

/// The files of the configuration caches and the features' state. Names are relative to the data folder, and every
/// write replaces its file whole: a write cut short leaves the old content or the new, never a part.
namespace quorvel::CustomUtils::FileUtils {

/// The whole text, nothing when there is no such file.
std::optional<std::string> Read(std::string_view name);
/// The whole content, as it is stored: nothing when there is no such file.
std::optional<std::string> ReadAllBytes(std::string_view name);
bool Exists(std::string_view name);
/// `result` is the text when the file exists, else nothing; true when the text is not empty.
bool ExistsTextAndNotNullOrEmpty(std::string_view name, std::optional<std::string>& result);

/// Makes the folder that will hold the file, with any folders above it.
Status CreateDirectoryForFile(std::string_view name);
/// Creates or replaces the file, with any folders that it needs.
Status Write(std::string_view name, std::string_view bytes);
/// The picture as a PNG file. Without a picture nothing is written and the error is logged.
Status Write(std::string_view name, const Bitmap* texture2D);

/// A ".save" text: the published record form with one text in it.
Status SaveFile_useBinaryFormatter(std::string_view name, std::string_view text);
/// Nothing when the file is missing, empty or of any other form.
std::optional<std::string> LoadFile_useBinaryFormatter(std::string_view name);
bool TryLoadStringFile_useBinaryFormatter(std::string_view name, std::optional<std::string>& result);

template <class T>
Status SaveData(std::string_view name, const T& data)
{
    return Write(name, ToJson(data));
}

/// The record of the file, or a new default one when it is missing, empty or does not read.
template <class T>
void LoadData(std::string_view name, T& loadedData)
{
    loadedData = T{};
    if (std::optional<std::string> text = Read(name); text && !text->empty()) {
        if (Result<T> read = FromJson<T>(*text))
            loadedData = *std::move(read);
    }
}

} // namespace quorvel::CustomUtils::FileUtils
