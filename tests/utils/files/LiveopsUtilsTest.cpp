/*
 * Checks the byte form of a saved text, and what a save slot gives back after damage or a failed
 * write. The record tests compare and corrupt encoded bytes in memory. The slot tests go through
 * the storage writer, which has to be flushed with FinishWriting before the disk is sure to hold a
 * save.
 */
#include "utils/files/LiveopsUtils.h"

#include "engine/storage/Storage.h"
#include "support/EngineTest.h"
#include "support/FaultyDisk.h"
#include "utils/files/TextRecord.h"

#include <fstream>

namespace quorvel::CustomUtils {
namespace {

using namespace std::string_literals;
using LiveopsUtilsTest = EngineTest;

// The s suffix keeps the zero bytes; read as a plain C string this would be empty.
const std::string Head = "\0\1\0\0\0\xFF\xFF\xFF\xFF\1\0\0\0\0\0\0\0\6\1\0\0\0"s;

TEST(TextRecord, HasThePublishedBytes)
{
    EXPECT_EQ(EncodeTextRecord("abc"), Head + "\3abc\x0B");
    // A length is stored seven bits at a time, lowest first, with the top bit set while more
    // follow: 200 is 0x48 + 1 * 128, hence C8 01.
    EXPECT_THAT(EncodeTextRecord(std::string(200, 'x')), testing::StartsWith(Head + "\xC8\1x"));
    for (const std::size_t size : {0, 127, 128, 20'000})
        EXPECT_EQ(*DecodeTextRecord(EncodeTextRecord(std::string(size, 'x'))), std::string(size, 'x'));
}

TEST(TextRecord, RejectsEveryOtherForm)
{
    // In turn: nothing, no end byte, a byte too many, a length that swallows the end byte, a
    // length of 2147483647 with one byte left, and a length made of continuation bytes alone.
    for (const char* rest :
         {"", "\3abc", "\3abc\x0B\x0B", "\4abc\x0B", "\xFF\xFF\xFF\xFF\7\x0B", "\x80\x80\x80\x80\x80\x80"})
        EXPECT_FALSE(DecodeTextRecord(Head + rest));
    for (const std::size_t offset : {0, 1, 9, 13, 17, 18}) {
        std::string bytes = EncodeTextRecord("abc");
        ++bytes[offset];
        EXPECT_FALSE(DecodeTextRecord(bytes)) << offset;
    }
}

TEST_F(LiveopsUtilsTest, ADamagedSaveGivesWayToItsBackup)
{
    EXPECT_EQ(LiveopsUtils::LoadDataFromFile("piggy"), std::nullopt);
    // Each written before the next, else the writer would merge them.
    LiveopsUtils::SaveDataToFile("old", "piggy");
    Storage::FinishWriting();
    LiveopsUtils::SaveDataToFile("new", "piggy");
    EXPECT_EQ(LiveopsUtils::LoadDataFromFile("piggy"), "new");
    Storage::FinishWriting();

    std::ofstream(folder.Path() / "piggy.save") << "junk";
    EXPECT_EQ(LiveopsUtils::LoadDataFromFile("piggy"), "old");
    EXPECT_THAT(Logged(Log::Channel::Info),
                testing::ElementsAre(testing::StartsWith("Failed to deserialize. Reason: ")));
    EXPECT_THROW(LiveopsUtils::SaveDataToFile("x", "../piggy"), std::runtime_error);
}

TEST_F(LiveopsUtilsTest, ASaveThatFailsAtAnyStepLeavesTheOldRecordOrTheNew)
{
    FaultyDisk disk;
    options.disk = &disk;
    for (const auto trouble : {FaultyDisk::Trouble::Full, FaultyDisk::Trouble::Dead}) {
        // The fault moves one step later per round until it lies past the last step of the save;
        // that round logs no error and ends the loop.
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(failAt);
            Restart();
            LiveopsUtils::SaveDataToFile("old", "piggy");
            Storage::FinishWriting();
            disk.Fail(trouble, failAt);
            // The writer logs what fails.
            const std::size_t errors = Logged(Log::Channel::Error).size();
            LiveopsUtils::SaveDataToFile("new", "piggy");
            Storage::FinishWriting();
            const bool saved = Logged(Log::Channel::Error).size() == errors;
            disk.Heal();
            Restart();
            const auto loaded = LiveopsUtils::LoadDataFromFile("piggy");
            // The old text is acceptable just when an error was logged; a lost record never is.
            EXPECT_TRUE(loaded == "new" || (loaded == "old" && !saved)) << loaded.value_or("nothing");
            if (saved)
                break;
        }
    }
    // The engine's files close through the disk that opened them, which ends with this test.
    options.disk = nullptr;
    Restart();
}

} // namespace
} // namespace quorvel::CustomUtils
