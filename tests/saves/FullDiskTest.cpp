#include "engine/storage/Files.h"
#include "saves/SaveGame.h"
#include "support/driver/Autoplay.h"

namespace quorvel {
namespace {

using testing::HasSubstr;
using testing::Not;

class FullDiskTest : public SaveGame {
protected:
    // Offline: the world in the process writes beside the faulty disk, not through it, and its cloud save would bring
    // back what the full disk could not keep.
    FullDiskTest() : SaveGame(1, true) {}

    struct Progress {
        int highestFinished = Profile().HighestFinishedLevel();
        int coins = Profile().Coin();

        bool operator==(const Progress&) const = default;
    };

    std::string Log() const { return ReadFile(File("quorvel.log")).ValueOr(""); }
};

TEST_F(FullDiskTest, ItPlaysOnSaysSoAndKeepsTheLastGoodSave)
{
    PlayLevels(player, 2);
    const Progress saved;
    EXPECT_THAT(Log(), Not(HasSubstr("No space left")));

    // The log file has no room either, so the game says so on the terminal.
    disk.Fail(FaultyDisk::Trouble::Full);
    testing::internal::CaptureStderr();
    PlayLevels(player, 2);
    EXPECT_GT(Progress{}.highestFinished, saved.highestFinished);
    device.Close();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, HasSubstr("Saving failed. Cannot write"));
    EXPECT_THAT(said, HasSubstr("No space left on device"));

    disk.Heal();
    Relaunch();
    EXPECT_EQ(Progress{}, saved);
    PlayLevels(player, 1);
}

TEST_F(FullDiskTest, ADiskWithRoomAgainSavesWhatWaited)
{
    PlayLevels(player, 1);
    disk.Fail(FaultyDisk::Trouble::Full);
    PlayLevels(player, 1);
    disk.Heal();
    PlayLevels(player, 1);
    const Progress reached;
    device.Kill();
    EXPECT_THAT(Log(), HasSubstr("lines before this one could not be written here"));

    Relaunch();
    EXPECT_EQ(Progress{}, reached);
}

} // namespace
} // namespace quorvel
