/*
 * Reads a window size typed on a command line and finds the folder for saves from the environment,
 * answering with an Error whose text can be shown to the player when either fails.
 */
#include "app/LaunchOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <optional>

namespace quorvel {
namespace {

constexpr int ShortestSide = 90;
constexpr int LongestSide = 8192;

std::optional<float> ParseSide(std::string_view text)
{
    int pixels = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pixels);
    // Parsing stops at the first character that is not a digit, so "540px" leaves `end` short of
    // the text and is refused, as is an empty side. 90 and 8192 themselves pass.
    if (error != std::errc() || end != text.data() + text.size() || pixels < ShortestSide || pixels > LongestSide)
        return std::nullopt;
    return static_cast<float>(pixels);
}

/// A relative path counts as unset, or the saves would move with the working folder.
std::optional<std::filesystem::path> FolderFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || !std::filesystem::path(value).is_absolute())
        return std::nullopt;
    return value;
}

} // namespace

Result<Vec2> ParseScreenSize(std::string_view text)
{
    // The split is at the first 'x': "540x960x2" leaves "960x2" as the height, which ParseSide
    // refuses.
    if (const auto cross = text.find('x'); cross != std::string_view::npos) {
        const auto width = ParseSide(text.substr(0, cross));
        const auto height = ParseSide(text.substr(cross + 1));
        if (width && height)
            return Vec2{*width, *height};
    }
    return Error{
        fmt::format("'{}' is not a size like 540x960, with each side from {} to {}", text, ShortestSide, LongestSide)};
}

Result<std::filesystem::path> DefaultDataDir()
{
    // With XDG_DATA_HOME set to "data" and HOME to "/home/me", the answer is
    // "/home/me/.local/share/quorvel".
    if (const auto dataHome = FolderFromEnvironment("XDG_DATA_HOME"))
        return *dataHome / "quorvel";
    if (const auto home = FolderFromEnvironment("HOME"))
        return *home / ".local/share/quorvel";
    return Error{"There is no home folder to save in; name a folder with --data-dir"};
}

} // namespace quorvel
