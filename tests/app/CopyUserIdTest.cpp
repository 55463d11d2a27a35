#include "platform/Platform.h"
#include "platform/Version.h"
#include "support/TempFolder.h"
#include "support/driver/Player.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

TEST(CopyUserId, TheLoadingScreensUserCodeIsCopiedWholeWithItsPrefix)
{
    const TempFolder folder;
    Device device({.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1}});
    // The first start logs in and keeps the user code; the next start shows it while it loads.
    device.Wait(5);
    device.Close();
    device.Launch();
    Player player(device);
    player.Tap("CopyUserID");
    EXPECT_THAT(Platform().clipboard->LastText(), testing::StartsWith("UserID: "));
    EXPECT_GT(Platform().clipboard->LastText().size(), std::string("UserID: ").size() + 16);
    // Beside it, the build that the required-version check compares.
    player.Expect("Version: " + std::string(ApplicationVersion()) + "-683");
}

} // namespace
} // namespace quorvel
