/*
 * Turns the lists of pictures into PNG files. Every set's pictures are drawn as SVG text,
 * rasterised, encoded and written to the set's folder, and then whatever else lies in that folder
 * is deleted. An exception ends the whole run at the first picture that fails, leaving the sets
 * already done in place.
 */
#include "tools/pictures/EventPictures.h"

#include "engine/sdl/Decode.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& bytes)
{
    // The bytes go to a neighbouring ".part" file first, so a failed write never truncates the
    // picture already there. The inner block closes the stream, which flushes it, before the
    // rename.
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + part.string());
    }
    fs::rename(part, file);
}

} // namespace

std::vector<EventPictureSet> EventPictureSets()
{
    std::vector<EventPictureSet> sets{TournamentPictures(), WordRacePictures(),   BlockEventPictures(),
                                      MoleEventPictures(),  BattlePassPictures(), TeamTournamentPictures()};
    std::ranges::move(HolidayPictureSets(), std::back_inserter(sets));
    std::ranges::move(DecorSalePictureSets(), std::back_inserter(sets));
    sets.push_back(DecorItemPictures());
    sets.push_back(DecorBackgroundPictures());
    return sets;
}

void DrawEventPictures(const fs::path& art, const fs::path& output)
{
    for (const EventPictureSet& set : EventPictureSets()) {
        const fs::path folder = output / std::string(set.Folder);
        fs::create_directories(folder);
        std::set<std::string> names;
        for (const EventPicture& picture : set.Pictures) {
            const std::string name = std::string(picture.Name) + ".png";
            names.insert(name);
            const Result<Bitmap> pixels = RasteriseSvg(picture.Draw(art), picture.Width, picture.Height);
            if (!pixels)
                throw std::runtime_error(fmt::format("{}/{}: {}", set.Folder, name, pixels.Message()));
            const Result<std::string> png = EncodePng(*pixels);
            if (!png)
                throw std::runtime_error(fmt::format("{}/{}: {}", set.Folder, name, png.Message()));
            WriteFile(folder / name, *png);
        }
        // Pruning waits until the whole set is written, so a failed drawing deletes nothing. It
        // also clears a ".part" left by an earlier run, and whole subfolders.
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!names.contains(entry.path().filename().string()))
                fs::remove_all(entry.path());
        }
    }
}

} // namespace quorvel::pictures
