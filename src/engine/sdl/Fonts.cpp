#include "engine/sdl/Fonts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

namespace quorvel::Fonts {
namespace {

namespace fs = std::filesystem;

struct FontFile {
    std::string_view name;
    std::string_view package;
    std::span<const KerningPair> kerning;
};

/// The 4 is open on its left, above the bar that starts it, and its stem stands far to the right: with nothing but
/// the font's spacing, 44 reads as 4 4 and 14 as 1 4.
constexpr std::array<KerningPair, 1> FiguresKerning{{{U"0123456789", U"4", -0.07f}}};

constexpr std::array<FontFile, 4> Files{{{"Quicksand-Bold.ttf", "fonts-quicksand", FiguresKerning},
                                         {"Quicksand-Medium.ttf", "fonts-quicksand", FiguresKerning},
                                         {"DejaVuSans-Bold.ttf", "fonts-dejavu-core", {}},
                                         {"NotoColorEmoji.ttf", "fonts-noto-color-emoji", {}}}};

std::vector<fs::path> SystemFolders()
{
    std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"))
        folders.insert(folders.end(), {fs::path(home) / ".local/share/fonts", fs::path(home) / ".fonts"});
    return folders;
}

/// Opening a font only maps its file: the tables are read when a glyph is first asked for.
const std::deque<Typeface>& Typefaces()
{
    static const std::deque<Typeface> typefaces = [] {
        const std::vector<fs::path> files = *Locate(SystemFolders());
        std::deque<Typeface> opened;
        for (std::size_t i = 0; i < files.size(); ++i)
            opened.emplace_back(files[i], Files[i].kerning);
        return opened;
    }();
    return typefaces;
}

} // namespace

Result<std::vector<fs::path>> Locate(std::span<const fs::path> folders)
{
    std::vector<fs::path> found(Files.size());
    const auto firstMissing = [&] { return std::size_t(std::ranges::find(found, fs::path()) - found.begin()); };

    for (const fs::path& folder : folders) {
        std::error_code error;
        fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && entry != end(entry); entry.increment(error)) {
            const auto file = std::ranges::find(Files, entry->path().filename().native(), &FontFile::name);
            if (file == Files.end())
                continue;
            found[file - Files.begin()] = entry->path();
            if (firstMissing() == Files.size())
                return found;
        }
    }
    const FontFile& missing = Files[firstMissing()];
    return Error{fmt::format("The font {} is missing: install the package {}.", missing.name, missing.package)};
}

void Require()
{
    Typefaces();
}

const Typeface& Get(Face face)
{
    return Typefaces()[static_cast<std::size_t>(face)];
}

} // namespace quorvel::Fonts
