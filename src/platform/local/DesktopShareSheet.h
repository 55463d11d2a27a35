#pragma once

#include "platform/ShareSheet.h"

#include <filesystem>
#include <optional>

namespace quorvel {

/// On the desktop a share saves the picture in the user's pictures folder and copies the text.
class DesktopShareSheet : public ShareSheet {
public:
    /// None for the user's own pictures folder.
    explicit DesktopShareSheet(std::optional<std::filesystem::path> folder = std::nullopt) : folder(std::move(folder))
    {}

    std::string Share(const Bitmap& picture, const std::string& subject, const std::string& text) override;

    /// $XDG_PICTURES_DIR, else ~/Pictures, else the working folder.
    static std::filesystem::path PicturesFolder();

private:
    std::optional<std::filesystem::path> folder;
};

} // namespace quorvel
