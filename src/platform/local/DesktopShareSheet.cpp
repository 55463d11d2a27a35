/*
 * Saves a bitmap as a PNG under a name made from the time, copies the subject and text to the
 * clipboard, and returns a sentence saying which of the two worked. The steps are independent:
 * when the save fails the text is still copied, and the other way round.
 */
#include "platform/local/DesktopShareSheet.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SystemClipboard.h"

#include <cstdlib>

namespace quorvel {

std::filesystem::path DesktopShareSheet::PicturesFolder()
{
    // A variable that is set but empty counts as unset, so the search goes on to the home folder.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
        return pictures;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / "Pictures";
    return std::filesystem::current_path();
}

std::string DesktopShareSheet::Share(const Bitmap& picture, const std::string& subject, const std::string& text)
{
    const std::filesystem::path into = folder.value_or(PicturesFolder());
    std::error_code error;
    // The error is not looked at here: a folder that could not be made shows as a failed save
    // below.
    std::filesystem::create_directories(into, error);
    const std::filesystem::path file = into / ("quorvel-" + Time::Now().ToString("yyyyMMdd-HHmmss") + ".png");
    const Status saved = SavePng(picture, file);
    if (!saved)
        Log::Error("The shared picture could not be saved: " + saved.Message());
    const Status copiedText = SetSystemClipboard(subject + "\n" + text);
    if (!copiedText)
        Log::Info("The text could not be copied: " + copiedText.Message());
    const bool copied = bool(copiedText);
    if (saved && copied)
        return "The picture is saved in " + into.string() + ", and the text is copied.";
    if (saved)
        return "The picture is saved in " + into.string() + ".";
    if (copied)
        return "The text is copied.";
    return "Nothing could be shared.";
}

} // namespace quorvel
