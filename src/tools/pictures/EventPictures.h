#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pictures of the timed events, drawn at build time from the game's own art and landscapes, and served by
// quorvel-server from one folder per event type. A new event type is a folder name and a list of its pictures.

namespace quorvel::pictures {

struct EventPicture {
    /// The file is the name + ".png", exactly as the game asks for it.
    std::string_view Name;
    int Width = 0;
    int Height = 0;
    /// The picture as an SVG document, given the folder of the game's art.
    std::function<std::string(const std::filesystem::path& art)> Draw;
};

struct EventPictureSet {
    /// The folder's name, which the event type texts give as their "AssetFolder".
    std::string_view Folder;
    std::vector<EventPicture> Pictures;
};

/// Every set, one per event type's folder.
std::vector<EventPictureSet> EventPictureSets();

// The sets, each drawn in a file of its own.
EventPictureSet TournamentPictures();
EventPictureSet WordRacePictures();
/// The weekly event's two kinds: the honey blocks with their jars, and the moles with their lucky wheel.
EventPictureSet BlockEventPictures();
EventPictureSet MoleEventPictures();
/// The battle pass's pictures, which every pass's type shares.
EventPictureSet BattlePassPictures();
/// The team tournament's, for its one event type's folder.
EventPictureSet TeamTournamentPictures();
/// The holiday offers' sets, one per holiday event type.
std::vector<EventPictureSet> HolidayPictureSets();
/// The decoration sale's sets, one per sale type: its popup and its store banner.
std::vector<EventPictureSet> DecorSalePictureSets();
/// The decoration catalogue's extra items, and the full-size pictures of its extra backgrounds.
EventPictureSet DecorItemPictures();
EventPictureSet DecorBackgroundPictures();

/// Draws every picture of every set into `output`/<folder>/<name>.png, and removes any other file there, so that a
/// folder holds only what its set lists.
void DrawEventPictures(const std::filesystem::path& art, const std::filesystem::path& output);

} // namespace quorvel::pictures
