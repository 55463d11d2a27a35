/*
 * Scales pictures to one common size and copies them row by row onto a transparent bitmap.
 */
#include "support/ContactSheet.h"

#include <algorithm>

namespace quorvel {

std::filesystem::path ViewsFolder()
{
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "views";
    std::filesystem::create_directories(folder);
    return folder;
}

Bitmap ContactSheet(std::span<const Bitmap> pictures, int height, int columns)
{
    constexpr int Gap = 12;
    const int count = static_cast<int>(pictures.size());
    // The first picture sets the width of all of them, so one of another shape gets stretched; an
    // empty span has no first picture and is not allowed. 1920x1080 at height 270 gives 480.
    const int width = pictures.front().Width * height / pictures.front().Height;
    // Rounds up: 7 pictures in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    Bitmap sheet = Bitmap::Transparent(std::min(count, columns) * (width + Gap) - Gap, rows * (height + Gap) - Gap);

    for (int i = 0; i < count; ++i) {
        const Bitmap small = pictures[i].Resized(width, height);
        for (int y = 0; y < height; ++y)
            std::copy_n(&small.At(0, y), width,
                        &sheet.At(i % columns * (width + Gap), i / columns * (height + Gap) + y));
    }
    return sheet;
}

} // namespace quorvel
