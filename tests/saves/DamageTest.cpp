/*
 * Damages a saved game in many ways and checks that it still starts and can be played. The fixture
 * plays and closes one game and keeps a copy of its folder; each case restores that copy, spoils
 * files or preference values in it, then launches again. Two kinds of damage are covered: bytes
 * that may no longer parse, and well-formed preferences whose values make no sense.
 */
#include "engine/data/Json.h"
#include "engine/data/JsonWriter.h"
#include "engine/storage/Files.h"
#include "saves/SaveGame.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Sight.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>

namespace quorvel {
namespace {

namespace fs = std::filesystem;

using Damage = std::function<std::string(const std::string& bytes)>;

/// A player three levels in, whose game has been closed, and the folder as it was left.
class DamageTest : public SaveGame {
protected:
    DamageTest()
    {
        // The game is closed before the copy is taken, so that the copy holds a finished save and
        // not one still being written.
        PlayLevels(player, 3);
        device.Close();
        fs::copy(folder.Path(), pristine.Path(), fs::copy_options::recursive);
    }

    /// Puts the folder back as it was left, damaged by `damage`, and plays a level there.
    void PlayDamaged(const std::function<void()>& damage)
    {
        // Empties the folder but keeps the folder itself, whose path the device was given when it
        // was built.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        fs::copy(pristine.Path(), folder.Path());
        damage();
        try {
            Relaunch();
            PlayLevels(player, 1);
            EXPECT_GE(Profile().Coin(), 0);
            EXPECT_GE(Profile().CurrentLevel(), 1);
        } catch (const DriverFailure& failure) {
            // Caught here so that one stuck case is reported with what the screen showed, while
            // the close below still runs and the caller's loop goes on to its next case.
            ADD_FAILURE() << failure.what() << "\n" << Sight().Describe();
        }
        device.Close();
    }

    void Overwrite(std::string_view name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    // A missing file reads as empty, so damaging a file that the game did not leave creates it.
    std::string Read(std::string_view name) const { return ReadFile(File(name)).ValueOr(""); }

    /// The preferences as they were left, each value changed by `change`.
    void RewritePreferences(const std::function<void(std::string_view key, const Json& value, JsonWriter&)>& change)
    {
        const auto preferences = Json::Parse(Read("preferences.json"));
        // A failed assertion leaves only this method, with the file not yet rewritten.
        ASSERT_TRUE(preferences && preferences->AsObject());
        JsonWriter writer;
        writer.BeginObject();
        for (const auto& [key, value] : *preferences->AsObject()) {
            writer.Key(key);
            // The key is already written, so `change` has to write exactly one value for it.
            change(key, value, writer);
        }
        // With the daily lessons seen, so that a player whose level is too high plays on in the classic path.
        for (const char* lesson : {"TutDailyStart", "TutDaily2", "TutDaily3", "TutDaily4", "TutDaily5"}) {
            // Only missing lessons are added: one that is there may carry the value under test,
            // and a second entry would repeat its key.
            if (std::ranges::count(*preferences->AsObject(), lesson, &Json::Object::value_type::first) == 0) {
                writer.Key(lesson);
                writer.Write(1);
            }
        }
        writer.EndObject();
        Overwrite("preferences.json", std::move(writer).Text());
    }

    TempFolder pristine;
};

// Each entry turns a file's old bytes into its new ones. They use no chance, so a failing case can
// be repeated exactly.
const std::pair<const char*, Damage> Damages[] = {
    {"cut short", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
    {"emptied", [](const std::string&) { return std::string(); }},
    {"filled with junk",
     [](const std::string& bytes) {
         // At least 64 bytes, so that an empty or missing file gets junk as well. The bytes begin
         // 13, 151, 38.
         std::string junk(std::max<std::size_t>(bytes.size(), 64), '\0');
         for (std::size_t i = 0; i < junk.size(); ++i)
             junk[i] = static_cast<char>((i * 7919 + 13) % 251);
         return junk;
     }},
};

TEST_F(DamageTest, ItStartsAndPlaysWithAnySaveFileDamaged)
{
    // The files of one list are damaged together, each from its own bytes. With three kinds of
    // damage, the seven lists make 21 launches.
    const std::vector<std::vector<std::string>> damaged = {
        {"preferences.json"},
        {"preferences.json.bak"},
        {"preferences.json", "preferences.json.bak"},
        {"quorvel.log"},
        {".journal"},
        {"preferences.json.new"},
        {"preferences.json", ".journal"},
    };
    for (const auto& names : damaged) {
        for (const auto& [how, damage] : Damages) {
            SCOPED_TRACE(fmt::format("{} {}", fmt::join(names, " and "), how));
            PlayDamaged([&] {
                for (const std::string& name : names)
                    Overwrite(name, damage(Read(name)));
            });
        }
    }
}

TEST_F(DamageTest, ADamagedPreferencesFileFallsBackOnItsBackup)
{
    const std::string lastGood = Read("preferences.json");
    for (const auto& [how, damage] : Damages) {
        SCOPED_TRACE(how);
        // The folder is restored here and not through PlayDamaged, which would play a level before
        // the loaded progress could be checked.
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            fs::remove_all(entry.path());
        fs::copy(pristine.Path(), folder.Path());
        // The backup is the save before the last; the last good one is what the game came back with.
        Overwrite("preferences.json.bak", lastGood);
        Overwrite("preferences.json", damage(lastGood));
        Relaunch();
        // The three levels played by the constructor leave the player at level 4.
        EXPECT_EQ(Profile().HighestLevel(), 4);
        device.Close();
    }
}

TEST_F(DamageTest, ItStartsAndPlaysWithAnyPreferenceOfTheWrongTypeOrAbsurd)
{
    // The two integers still fit in 32 bits, while 1e30 is beyond even a 64-bit integer, so
    // converting it needs a range check.
    const std::pair<const char*, Json> values[] = {{"a text", Json("junk")},
                                                   {"most negative", Json(std::int64_t{-2'147'483'647})},
                                                   {"largest", Json(std::int64_t{2'147'483'647})},
                                                   {"a huge real", Json(1e30)}};
    const auto preferences = Json::Parse(Read("preferences.json"));
    ASSERT_TRUE(preferences && preferences->AsObject());
    // Every key takes each of the four values in turn, with all the other keys left as saved, so a
    // failure points to a single preference.
    for (const auto& [changed, ignored] : *preferences->AsObject()) {
        for (const auto& [what, absurd] : values) {
            SCOPED_TRACE(fmt::format("{} is {}", changed, what));
            PlayDamaged([&] {
                RewritePreferences([&](std::string_view key, const Json& value, JsonWriter& writer) {
                    writer.Write(key == changed ? absurd : value);
                });
            });
        }
    }
}

TEST_F(DamageTest, ItStartsAndPlaysWithAnAbsurdProfile)
{
    // Fields that a text leaves out are absent from the profile, and the last two texts are valid
    // JSON but not objects.
    const char* profiles[] = {
        R"({"Coin":-50,"CurrentLevel":2000000000,"HighestLevel":2000000000})",
        R"({"CurrentLevel":-7,"HighestLevel":-7,"HighestFinishedLevel":2000000000})",
        R"({"CurrentLevel":"four","Coin":"many"})",
        R"({"NumberHintFree":-3,"NumberBeesFree":-9,"BeesFreeEndTime":-1,"IndexImgCollection":[-1,99999]})",
        R"({"DailyChallengeCompleted":[-5,2000000000],"CurrentPictureCollection":-2,"Tier":99,"DCStartYear":-1})",
        R"({"BonusWordFounded":["","NOT A WORD","ÉÉÉ"],"IsQuitInGameOver":true,"IsQuitGameWatchAds":true})",
        R"([1,2,3])",
        R"(7)",
    };
    for (const char* absurd : profiles) {
        SCOPED_TRACE(absurd);
        PlayDamaged([&] {
            RewritePreferences([&](std::string_view key, const Json& value, JsonWriter& writer) {
                // The profile is stored as a string that itself holds JSON, so preferences.json
                // stays well formed and the trouble starts only when that inner text is read.
                if (key.starts_with("USR_PROFILE_DATA"))
                    writer.Write(absurd);
                else
                    writer.Write(value);
            });
        });
    }
}

} // namespace
} // namespace quorvel
