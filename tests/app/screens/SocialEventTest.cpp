/*
 * Checks how social events settle one another and how the end of a chapter is shared, with fakes
 * for the tournament, the race and the share sheet. The last test uses the real desktop sheet on a
 * temporary folder and needs no running game.
 */
#include "backend/ShareEndChapter.h"
#include "backend/SocialEventManager.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WordRacePort.h"
#include "platform/Addresses.h"
#include "platform/Platform.h"
#include "platform/local/DesktopShareSheet.h"
#include "support/TempFolder.h"
#include "support/driver/GameTest.h"

namespace quorvel {
namespace {

struct Tournament : Lifetime, TournamentPort {
    void AutoClaimReward() override { ++claims; }
    int claims = 0;
};

struct Race : Lifetime, WordRacePort {
    void AutoClaimReward() override { ++claims; }
    int claims = 0;
};

// Keeps the subject, text and picture width of each share; its return value is the notice the
// player is expected to see.
struct Sheet : ShareSheet {
    std::string Share(const Bitmap& picture, const std::string& subject, const std::string& text) override
    {
        shares.push_back(subject + " | " + text);
        width = picture.Width;
        return "Shared.";
    }
    std::vector<std::string> shares;
    int width = 0;
};

using SocialEventTest = GameTest;

TEST_F(SocialEventTest, AStartingEventSettlesTheOtherOne)
{
    device.Wait(1);
    Tournament tournament;
    Race race;
    Bind<TournamentPort>(tournament);
    Bind<WordRacePort>(race);
    // A starting tournament claims for the race, and a starting race claims for the tournament.
    // None claims for both, which takes each count from 1 to 2.
    GameE().OnTriggerNewSocialEvent(SocialEventType::Tournament);
    EXPECT_EQ(race.claims, 1);
    EXPECT_EQ(tournament.claims, 0);
    GameE().OnTriggerNewSocialEvent(SocialEventType::WordRace);
    EXPECT_EQ(tournament.claims, 1);
    GameE().OnTriggerNewSocialEvent(SocialEventType::None);
    EXPECT_EQ(tournament.claims, 2);
    EXPECT_EQ(race.claims, 2);
}

TEST_F(SocialEventTest, TwoTapsInOneFrameShareOnceAndTheShareSaysWhatItDid)
{
    device.Wait(1);
    auto sheet = std::make_shared<Sheet>();
    Platform().shareSheet = sheet;
    int raised = 0;
    GameE().ShareEndChapter.Add(owner, [&] { ++raised; });
    auto& share = Scene::Root().AddChild<ShareEndChapter>("Share");
    share.ShareScreenshotWithText("ignored");
    share.ShareScreenshotWithText("ignored");
    // Both calls raise the event, but the picture is shared only in the frames that follow, where
    // the two requests have become one.
    EXPECT_EQ(raised, 2);
    device.Step();
    device.Step();
    // Stops the test here if nothing was shared, since the first entry is read below.
    ASSERT_EQ(sheet->shares.size(), 1U);
    // The text names the other game, and so does the link: not this game's own page.
    const Addresses addresses = Addresses::Load();
    ASSERT_NE(addresses.ShareLink, addresses.Store);
    EXPECT_EQ(sheet->shares[0], std::string(ShareEndChapter::Subject) + " | " + addresses.ShareLink);
    EXPECT_EQ(sheet->width, 540) << "the whole screen";
    EXPECT_FALSE(share.IsAskingFriend());
    EXPECT_EQ(share.LastNotice(), "Shared.");
    const Ref<TextLabel> notice = share.Notice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->Text(), "Shared.");
    device.Wait(4);
    // The label is only switched off, not destroyed, so the reference can still be read.
    EXPECT_FALSE(notice->Object().IsActiveSelf()) << "the notice goes after a while";
}

TEST(DesktopShareSheetTest, ThePictureIsSavedInThePicturesFolder)
{
    const TempFolder folder;
    DesktopShareSheet sheet(folder.Path() / "Pictures");
    Bitmap picture;
    picture.Width = 2;
    picture.Height = 2;
    // Four pixels fill the 2 by 2 picture.
    picture.Pixels.assign(4, 0xFF336699);
    const std::string said = sheet.Share(picture, "Subject", "https://example.org/");
    // Only the start is compared, as the rest of the message is left open.
    EXPECT_THAT(said, testing::StartsWith("The picture is saved in " + (folder.Path() / "Pictures").string()));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "Pictures"))
        files += entry.path().extension() == ".png";
    EXPECT_EQ(files, 1);
}

} // namespace
} // namespace quorvel
