/*
 * Checks how a configuration text is chosen and kept: a fresh text is written to the cache and
 * returned, and without a usable one the cached text takes its place. The same choice is tested
 * for plain text, for the binary record and for parsed records. The tests read through FileUtils
 * for the current content, and through file streams, after FinishWriting, for what has reached the
 * disk.
 */
#include "utils/files/LoadConfigUtils.h"

#include "engine/sdl/Decode.h"
#include "engine/storage/Storage.h"
#include "support/EngineTest.h"
#include "support/FaultyDisk.h"
#include "utils/files/CustomConfig.h"

#include <filesystem>
#include <fstream>

namespace quorvel::CustomUtils {
namespace {

using namespace std::string_literals;
using LoadConfigUtilsTest = EngineTest;

// The default of 5 differs from the numbers in the texts below, so a fallback can be told from a
// value that was read.
struct Prices {
    int Coins = 5;
    std::string Name;
};
QUORVEL_RECORD(Prices, Coins, Name)

constexpr const char* Cache = "WeeklyEvents/timeline.json";

TEST_F(LoadConfigUtilsTest, AFreshTextIsCachedAndAnEmptyOneLeavesTheCache)
{
    std::optional<std::string> result;
    EXPECT_FALSE(LoadConfigUtils::CheckCloudConfig({}, Cache, result));
    EXPECT_EQ(result, std::nullopt);
    EXPECT_FALSE(LoadConfigUtils::CheckCacheConfig(Cache, result));

    ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig("not json", Cache, result));
    EXPECT_EQ(result, "not json") << "a fresh text is used whether or not it reads";
    ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig("{\"a\": 1}", Cache, result));
    EXPECT_EQ(FileUtils::Read(Cache), "{\"a\": 1}") << "the cache holds exactly the fresh text";
    // An absent text and an empty one mean the same: nothing fresh, so the cache answers and the
    // call still succeeds.
    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig(none, Cache, result));
        EXPECT_EQ(result, "{\"a\": 1}");
    }
    EXPECT_TRUE(LoadConfigUtils::CheckCacheConfig(Cache, result));

    // A text that the feature refuses is neither kept nor used.
    const auto readable = [](std::string_view text) { return bool(Json::Parse(text)); };
    ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig("{broken", Cache, result, readable));
    EXPECT_EQ(result, "{\"a\": 1}");
    EXPECT_EQ(FileUtils::Read(Cache), "{\"a\": 1}");

    ASSERT_TRUE(FileUtils::Write("empty.json", ""));
    // An empty cache file counts as no cache, and the failure clears the text that result still
    // held.
    EXPECT_FALSE(LoadConfigUtils::CheckCacheConfig("empty.json", result));
    EXPECT_EQ(result, std::nullopt);
    EXPECT_FALSE(FileUtils::Write("../outside.json", "x")) << "a name that leaves the data folder";
}

TEST_F(LoadConfigUtilsTest, BinaryCachesHoldThePublishedFormAndRefuseAnyOther)
{
    std::optional<std::string> result;
    ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig_useBinaryFormatter("abc", "names.save", result));
    // The stream below bypasses FileUtils, so the record has to be on the disk first.
    Storage::FinishWriting();
    std::ifstream in(folder.Path() / "names.save", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\6\1\0\0\0\3abc\x0B"s);
    EXPECT_TRUE(LoadConfigUtils::CheckCloudConfig_useBinaryFormatter({}, "names.save", result));
    EXPECT_EQ(result, "abc");

    ASSERT_TRUE(FileUtils::Write("plain.save", "abc"));
    EXPECT_EQ(FileUtils::LoadFile_useBinaryFormatter("plain.save"), std::nullopt);
    EXPECT_FALSE(FileUtils::TryLoadStringFile_useBinaryFormatter("plain.save", result));
    EXPECT_FALSE(FileUtils::TryLoadStringFile_useBinaryFormatter("missing.save", result));
}

TEST_F(LoadConfigUtilsTest, RecordsReadOrFallBackToTheirDefaults)
{
    std::optional<Prices> prices;
    EXPECT_TRUE(LoadConfigUtils::CheckParseCloudConfig<Prices>(R"({"Coins": 9})", "prices.json", prices));
    EXPECT_EQ(prices->Coins, 9);
    // The text is cached before it is parsed. This one fails because Coins is not a number, yet it
    // has already replaced the good text, so the cache check below fails too.
    EXPECT_FALSE(LoadConfigUtils::CheckParseCloudConfig<Prices>(R"({"Coins": "many"})", "prices.json", prices));
    EXPECT_EQ(prices, std::nullopt);
    EXPECT_THAT(Logged(Log::Channel::Info), testing::Contains(testing::HasSubstr("checkParseCloudConfig failed: ")));
    EXPECT_FALSE(LoadConfigUtils::CheckParseCacheConfig<Prices>("prices.json", prices)) << "it was cached all the same";

    // Values unlike the defaults show that LoadData resets the record when the file is missing,
    // instead of leaving it as it was.
    Prices loaded{.Coins = 1, .Name = "x"};
    FileUtils::LoadData("missing.json", loaded);
    EXPECT_EQ(loaded.Coins, 5);
    ASSERT_TRUE(FileUtils::Write("state.json", "{broken"));
    FileUtils::LoadData("state.json", loaded);
    EXPECT_EQ(loaded.Coins, 5);
    ASSERT_TRUE(FileUtils::SaveData("state.json", Prices{.Coins = 7, .Name = "y"}));
    FileUtils::LoadData("state.json", loaded);
    EXPECT_EQ(loaded.Name, "y");
}

TEST_F(LoadConfigUtilsTest, ACacheWriteThatFailsStillUsesTheFreshTextAndKeepsTheOldCache)
{
    std::optional<std::string> result;
    ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig("old", Cache, result));
    FaultyDisk disk;
    options.disk = &disk;
    // The engine takes up the new disk at a restart. The fault is set after it, so that it strikes
    // the cache write and not the start.
    Restart();
    disk.Fail(FaultyDisk::Trouble::Full);
    ASSERT_TRUE(LoadConfigUtils::CheckCloudConfig("new", Cache, result));
    EXPECT_EQ(result, "new");
    Storage::FinishWriting();
    disk.Heal();
    // The writer keeps the new text to try again; what is on the disk meanwhile is the old one, whole.
    std::ifstream in(folder.Path() / Cache, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old") << "never a part of the new text";
    options.disk = nullptr;
    Restart();
}

TEST_F(LoadConfigUtilsTest, PicturesBytesAndFoldersGoThroughTheDataFolder)
{
    // Unequal sides would show a swapped width and height, and the one coloured pixel shows that
    // its colour survives the PNG.
    Bitmap picture = Bitmap::Transparent(3, 2);
    picture.At(1, 1) = 0xFF3366CCu;
    ASSERT_TRUE(FileUtils::Write("Events/a/1.png", &picture));
    const std::optional<std::string> bytes = FileUtils::ReadAllBytes("Events/a/1.png");
    ASSERT_TRUE(bytes);
    const Result<Bitmap> back = DecodePng(*bytes);
    ASSERT_TRUE(back) << back.Message();
    EXPECT_EQ(back->Width, 3);
    EXPECT_EQ(back->At(1, 1), picture.At(1, 1));
    Storage::FinishWriting();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "Events/a/1.png"));

    EXPECT_FALSE(FileUtils::Write("Events/a/2.png", static_cast<const Bitmap*>(nullptr)));
    EXPECT_FALSE(FileUtils::Exists("Events/a/2.png")) << "no picture, no file";
    EXPECT_THAT(Logged(Log::Channel::Error), testing::Contains(testing::HasSubstr("Writing a null texture 2d")));
    EXPECT_EQ(FileUtils::ReadAllBytes("Events/a/3.png"), std::nullopt);

    // The last part of the name is taken as a file, so just the folders above it are made.
    ASSERT_TRUE(FileUtils::CreateDirectoryForFile("Pictures/b/c/1.png"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Pictures/b/c"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Pictures/b/c/1.png"));
    EXPECT_FALSE(FileUtils::CreateDirectoryForFile("../elsewhere/1.png")) << "a name that leaves the data folder";
    EXPECT_FALSE(std::filesystem::exists(folder.Path().parent_path() / "elsewhere"));
}

// A configuration whose two hooks copy between its own field and a Prices record. A text that does
// not parse reaches fromSeriModify as no record, which becomes 0 here; the initial -1 would show
// that the hook never ran.
class Notification : public CustomConfig<Notification, Prices> {
public:
    int coins = -1;

protected:
    void fromSeriModify(const std::optional<Prices>& seri) override { coins = seri ? seri->Coins : 0; }
    // Name is left alone and so is written with its default, the empty text.
    void toSeriModify(Prices& seri) const override { seri.Coins = coins; }
};

TEST(CustomConfigTest, TheTextFormIsThePlainRecord)
{
    Notification config;
    // FromJson fills config itself and returns it, which is why the next line can write the 3
    // back.
    EXPECT_EQ(config.FromJson(R"({"Coins": 3})").coins, 3);
    EXPECT_EQ(config.ToJson(), R"({"Coins":3,"Name":""})");
    EXPECT_EQ(config.FromJson("{broken").coins, 0) << "the configuration decides what no text means";
}

} // namespace
} // namespace quorvel::CustomUtils
